// The install type panel: texts, the attention blinker, START and CANCEL.
#include <gtest/gtest.h>
#include <memory>
#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "support/seam_guard.h"
#include "ui/app_state.h"
#include "ui/install_type_dlg.h"
#include "ui/panel_driver.h"

using namespace paneltest;

namespace {
// The question is messages 119 to 122 in one string; the message box and the panel's text box must
// both show it whole.
std::string FirstInstallQuestion()
{
    return GetMessageText(119) + GetMessageText(120) + GetMessageText(121) + GetMessageText(122);
}
}

TEST(InstallTypePanel, TextsAndCaption)
{
    FreshAppState(WinClassNT5);
    CDlgInstallType dlg;
    std::string caption, text, start, cancel, instruction;
    WhenShown({ [&](HWND d) {
        caption = Text(d);
        text = Text(d, IDC_PANEL_TEXT);
        start = Text(d, IDOK);
        cancel = Text(d, IDCANCEL);
        instruction = Text(d, IDC_INSTRUCTION);
        ::EndDialog(d, IDABORT);
    } });
    dlg.DoModal();
    EXPECT_EQ(ExpectedPanelCaption(), caption);
    EXPECT_EQ("\r\n" + GetMessageText(105) + GetMessageText(106) + GetMessageText(107) + GetMessageText(108) +
                  GetMessageText(109),
              text);
    EXPECT_EQ(GetMessageText(125), start);
    EXPECT_EQ(GetMessageText(126), cancel);
    EXPECT_EQ(".", instruction);  // written at the first tick
    // The hint is already held in the member, waiting for the tick that will write it to the
    // control.
    EXPECT_EQ(GetMessageText(103), dlg.m_strBlinkText);
}

TEST(InstallTypePanel, AttentionIconBlinksSixHundredOnThreeHundredOff)
{
    FreshAppState(WinClassNT5);
    CDlgInstallType dlg;
    // Zero means that StartBlink was never called; this is checked before the value is used in
    // subtractions.
    DWORD restarted = 0;
    // Made before the panel opens, so that its first tick is seen.
    auto rec = std::make_unique<TickRecorder>(nullptr, kHintTimerId, IDC_ATTENTION_ICON, IDC_INSTRUCTION,
                                              [&](size_t i, HWND h) {
        // Runs from the message loop 50 ms into the 600 ms that tick 4 starts, so the restart cuts
        // a running period short.
        if (i == 4) After(50, [&] { restarted = ::GetTickCount(); dlg.StartBlink("again"); });
        // Tick 6 is the first that can see what the restarted tick 5 wrote, so the panel may end
        // here.
        if (i == 6) ::EndDialog(h, IDABORT);
    });
    dlg.DoModal();
    // The ticks are copied out so that the recorder can be destroyed before the checks.
    const std::vector<Tick> t = rec->ticks;
    rec.reset();
    ASSERT_EQ(7u, t.size());
    EXPECT_EQ(".", t[0].text);
    const bool shown[] = { true, false, true, false };
    const DWORD period[] = { 600, 300, 600, 300 };
    // A tick is recorded before the panel handles it, so t[i] shows what tick i - 1 left: at t[1]
    // the icon is shown and 600 ms have passed, at t[2] it is hidden after 300.
    for (size_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i - 1], t[i].iconVisible);
        EXPECT_EQ(GetMessageText(103), t[i].text);
        // Five milliseconds of slack for the clock: a period of 600 may measure 595.
        EXPECT_GE(t[i].time - t[i - 1].time + 5, period[i - 1]);
        EXPECT_LT(t[i].time - t[i - 1].time, period[i - 1] + TickLateness(200));
    }
    // StartBlink: the next tick 100 ms later shows the new text and the icon.
    ASSERT_NE(0u, restarted);
    // Tick 5 comes about 150 ms after tick 4, 50 for the delay and 100 for the restarted timer, so
    // the restart is the point to measure from.
    EXPECT_GE(t[5].time - restarted + 5, 100u);
    EXPECT_LT(t[5].time - restarted, 100u + TickLateness(200));
    EXPECT_EQ("again", t[6].text);
    EXPECT_TRUE(t[6].iconVisible);
    EXPECT_GE(t[6].time - t[5].time + 5, 600u);
}

TEST(InstallTypePanel, EnterChoosesStart)
{
    SeamGuard guard;
    auto& boxes = RecordMessageBoxes();
    FreshAppState(WinClassNT5);
    CDlgInstallType dlg;
    WhenShown({ [&](HWND d) { PressKey(d, VK_RETURN); } });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0, App().m_bAbandon);
    EXPECT_TRUE(boxes.empty());
}

// Escape and the CANCEL button ask the same question; No keeps the panel with
// the question in its text box, Yes abandons.
TEST(InstallTypePanel, CancelAndEscapeAskBeforeLeaving)
{
    for (bool escape : { false, true }) {
        SCOPED_TRACE(escape ? "escape" : "cancel button");
        SeamGuard guard;
        auto& boxes = RecordMessageBoxes({ IDNO, IDYES });
        FreshAppState(WinClassNT5);
        CDlgInstallType dlg;
        bool openAfterNo = false;
        std::string textAfterNo;
        WhenShown({ [&](HWND d) {
            // press is copied into the delayed call along with d, because both belong to a script
            // that has returned by then.
            auto press = [d, escape] { if (escape) PressKey(d, VK_ESCAPE); else Click(d, IDCANCEL); };
            press();
            After(100, [&, d, press] {
                openAfterNo = !Ended(d);
                textAfterNo = Text(d, IDC_PANEL_TEXT);
                press();
            });
        } });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_TRUE(openAfterNo);
        EXPECT_EQ(FirstInstallQuestion(), textAfterNo);
        ASSERT_EQ(2u, boxes.size());
        EXPECT_EQ(FirstInstallQuestion(), boxes[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SYSTEMMODAL), boxes[0].type);
        EXPECT_EQ(1, App().m_bAbandon);
    }
}
