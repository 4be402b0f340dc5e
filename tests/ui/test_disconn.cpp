// The disconnect prompt: the pair of boxes, the repeated logger test behind OK
// (the logger comes through the seam), Enter and Escape.
#include <gtest/gtest.h>
#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "support/fake_logger.h"
#include "support/setup_table_guard.h"
#include "support/seam_guard.h"
#include "ui/app_state.h"
#include "ui/disconn_dlg.h"
#include "ui/panel_driver.h"

using namespace paneltest;

namespace {
bool Checked(HWND d, int id) { return ::IsDlgButtonChecked(d, id) == BST_CHECKED; }
}

TEST(DisconnectPrompt, TextsCaptionAndContinueChosenAtStart)
{
    SeamGuard guard;
    FakeLogger logger;
    FreshAppState(WinClassNT5);
    CDlgDisconn dlg;
    std::string caption, question, cont, giveUp, hint;
    // The flags start out opposite to what is expected, so a script that never ran cannot pass the
    // checks.
    bool contTicked = false, giveUpTicked = true, cancelHidden = false;
    HICON smallIcon = nullptr;
    WhenShown({ [&](HWND d) {
        caption = Text(d);
        question = Text(d, IDC_DISCONN_QUESTION);
        cont = Text(d, IDC_CONTINUE_BOX);
        giveUp = Text(d, IDC_GIVE_UP_BOX);
        hint = Text(d, IDC_DISCONN_HINT);
        contTicked = Checked(d, IDC_CONTINUE_BOX);
        giveUpTicked = Checked(d, IDC_GIVE_UP_BOX);
        cancelHidden = !Visible(d, IDCANCEL) && !Enabled(d, IDCANCEL);
        smallIcon = reinterpret_cast<HICON>(::SendMessageA(d, WM_GETICON, ICON_SMALL, 0));
        ::EndDialog(d, IDABORT);
    } });
    dlg.DoModal();
    EXPECT_EQ(ExpectedPanelCaption(), caption);
    EXPECT_EQ(GetMessageText(160), question);
    EXPECT_EQ(GetMessageText(161), cont);
    EXPECT_EQ(GetMessageText(162), giveUp);
    EXPECT_EQ(GetMessageText(163), hint);
    EXPECT_TRUE(contTicked);
    EXPECT_FALSE(giveUpTicked);
    EXPECT_TRUE(cancelHidden);
    // LoadIcon hands out one shared handle for an icon of a module, so comparing handles is enough
    // to know that the panel uses this icon.
    EXPECT_EQ(::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)), smallIcon);
}

// Exactly one box is ticked after any click, already ticked or not.
TEST(DisconnectPrompt, BoxesActAsAPair)
{
    SeamGuard guard;
    FakeLogger logger;
    FreshAppState(WinClassNT5);
    CDlgDisconn dlg;
    // The repeated entries click a box that is already ticked, which would untick it if the panel
    // did not set the pair itself.
    const int clicks[] = { IDC_CONTINUE_BOX, IDC_GIVE_UP_BOX, IDC_GIVE_UP_BOX, IDC_CONTINUE_BOX, IDC_CONTINUE_BOX };
    std::vector<std::pair<bool, bool>> seen;
    WhenShown({ [&](HWND d) {
        for (int id : clicks) {
            // A real click toggles an auto check box before the panel hears of it.
            ::SendMessageA(::GetDlgItem(d, id), BM_CLICK, 0, 0);
            // Read straight after each click, the pairs should be (1,0), (0,1), (0,1), (1,0),
            // (1,0).
            seen.emplace_back(Checked(d, IDC_CONTINUE_BOX), Checked(d, IDC_GIVE_UP_BOX));
        }
        ::EndDialog(d, IDABORT);
    } });
    dlg.DoModal();
    ASSERT_EQ(5u, seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        const bool cont = clicks[i] == IDC_CONTINUE_BOX;
        EXPECT_EQ(cont, seen[i].first) << i;
        EXPECT_EQ(!cont, seen[i].second) << i;
    }
}

// While the logger is found, every OK tests it again, closes the handle and
// shows message 130; once it is unplugged, OK closes the panel.
TEST(DisconnectPrompt, OkTestsTheLoggerAgainUntilItIsUnplugged)
{
    SeamGuard guard;
    SetupTableGuard table;
    FakeLogger& logger = InstallFakeLogger();
    logger.Plug(true);
    auto& boxes = RecordMessageBoxes();
    CKorvelApp& app = FreshAppState(WinClassNT5);
    CDlgDisconn dlg;
    // Both vectors take one entry for each OK pressed while the logger is plugged in; the last
    // press is judged by what DoModal returns.
    std::vector<bool> openAfter;
    std::vector<size_t> handlesAfter;
    WhenShown({ [&](HWND d) {
        for (int i = 0; i < 2; ++i) {
            Click(d, IDOK);
            // The click has been handled in full by now, message box included, so a panel that had
            // ended would show here.
            openAfter.push_back(!Ended(d));
            handlesAfter.push_back(logger.OpenHandles());
        }
        // Unplugged from inside the modal loop, so the same open panel meets the change at its
        // next test.
        logger.Plug(false);
        PressKey(d, VK_RETURN);  // the OK button holds the focus
    } });
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Two clicks and the Enter make three device lists; the third finds no logger, so two handles
    // are opened in all.
    EXPECT_EQ(3, logger.calls.listsMade);
    EXPECT_EQ(2u, logger.calls.handles.size());
    EXPECT_EQ((std::vector<bool>{ true, true }), openAfter);
    EXPECT_EQ((std::vector<size_t>{ 0, 0 }), handlesAfter);
    ASSERT_EQ(2u, boxes.size());
    for (const BoxRecord& b : boxes) {
        EXPECT_EQ(GetMessageText(130), b.text);
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), b.type);
    }
    // Leaving because the logger is unplugged does not count as giving up.
    EXPECT_EQ(0, app.m_bAbandon);
}

TEST(DisconnectPrompt, GiveUpLeavesWithoutTestingTheLogger)
{
    SeamGuard guard;
    SetupTableGuard table;
    FakeLogger& logger = InstallFakeLogger();
    logger.Plug(true);
    auto& boxes = RecordMessageBoxes();
    CKorvelApp& app = FreshAppState(WinClassNT5);
    CDlgDisconn dlg;
    WhenShown({ [&](HWND d) {
        ::SendMessageA(::GetDlgItem(d, IDC_GIVE_UP_BOX), BM_CLICK, 0, 0);
        Click(d, IDOK);
    } });
    // IDOK here too: the return value does not tell the two ways out apart, m_bAbandon does.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, app.m_bAbandon);
    // The logger is plugged in, so a test of it would have made a list and raised message 130.
    EXPECT_EQ(0, logger.calls.listsMade);
    EXPECT_TRUE(boxes.empty());
}

TEST(DisconnectPrompt, EscapeAndCloseOnlyBeep)
{
    SeamGuard guard;
    FakeLogger logger;
    CKorvelApp& app = FreshAppState(WinClassNT5);
    CDlgDisconn dlg;
    bool openAfter = false;
    WhenShown({ [&](HWND d) {
        // d is captured by value, since this callback runs after the script has returned;
        // openAfter is a local of the test, which outlives the modal loop.
        TryToLeave(d, [&, d](bool stillOpen) {
            openAfter = stillOpen;
            ::EndDialog(d, IDABORT);
        });
    } });
    // IDABORT comes from the callback; another result would mean that one of the ways out had
    // closed the panel.
    EXPECT_EQ(IDABORT, dlg.DoModal());
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(0, app.m_bAbandon);
}
