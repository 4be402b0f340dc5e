// Message boxes: the executable's base name as caption and the default icons.
#include <gtest/gtest.h>
#include "framework/app.h"
#include "framework/message_box.h"
#include "support/seam_guard.h"

// Calls KvMessageBox with a recorder in place of the real box, then checks the caption, text and
// flags that would have been shown. The recorder can be given the answers to return, here IDYES.
TEST(MessageBox, CaptionIsTheExecutableBaseName)
{
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes({ IDYES });
    EXPECT_EQ(IDYES, KvMessageBox("Question?", MB_YESNO));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("test_framework", boxes[0].caption);
    EXPECT_EQ("Question?", boxes[0].text);
}

TEST(MessageBox, DefaultIconFollowsTheButtons)
{
    // For example, MB_YESNO alone gains the question icon, while MB_YESNO with MB_ICONINFORMATION
    // passes unchanged.
    struct Case { UINT asked; UINT shown; };
    const Case cases[] = {
        { MB_OK, MB_OK | MB_ICONEXCLAMATION },
        { MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION },
        { MB_YESNO, MB_YESNO | MB_ICONQUESTION },
        { MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION },
        { MB_YESNO | MB_ICONINFORMATION, MB_YESNO | MB_ICONINFORMATION },
        { MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL },
        { MB_YESNO | MB_DEFBUTTON2 | MB_SYSTEMMODAL, MB_YESNO | MB_DEFBUTTON2 | MB_SYSTEMMODAL | MB_ICONQUESTION },
        { MB_RETRYCANCEL, MB_RETRYCANCEL },
    };
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes();
    for (const Case& c : cases) KvMessageBox("x", c.asked);
    // The counts must match before the loop, which uses the index of a box to find its case.
    ASSERT_EQ(sizeof cases / sizeof cases[0], boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(cases[i].shown, boxes[i].type) << "case " << i;
}
