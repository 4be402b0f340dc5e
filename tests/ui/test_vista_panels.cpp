// The run-as-administrator panel and the desktop icon notice.
#include <gtest/gtest.h>
#include <functional>
#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "ui/app_state.h"
#include "ui/new_usb_icon_dlg.h"
#include "ui/panel_driver.h"
#include "ui/vista1_dlg.h"

using namespace paneltest;

// Checks the texts of two panels, CDlg_Vista1 and CDlg_New_USB_Icon, and how they can be closed.
// The text tests copy the controls into locals from a WhenShown callback, end the dialog
// themselves and compare afterwards. The closing test leaves the ending to the panels and follows
// m_nAdminState, the shared value in which an acknowledgement is recorded. FreshAppState must come
// first, since it resets that shared state and sets the installed state that picks one of the
// texts.
TEST(RunAsAdministratorPanel, TextsByInstalledStateAndOnlyOkVisible)
{
    for (BYTE state : { 0, 2 }) {
        SCOPED_TRACE(static_cast<int>(state));
        FreshAppState(WinClassNT6, state);
        CDlg_Vista1 dlg;
        std::string caption, select, run, stateText;
        // Each flag starts as the opposite of what is expected, so the test fails if the callback
        // never runs.
        bool okVisible = false, yesVisible = true, noVisible = true;
        WhenShown({ [&](HWND d) {
            caption = Text(d);
            select = Text(d, IDC_STEPS_SELECT);
            run = Text(d, IDC_STEPS_RUN);
            stateText = Text(d, IDC_VISTA_STATE);
            okVisible = Visible(d, IDOK);
            yesVisible = Visible(d, IDC_VISTA_YES);
            noVisible = Visible(d, IDC_VISTA_NO);
            ::EndDialog(d, IDABORT);
        } });
        dlg.DoModal();
        EXPECT_EQ(GetMessageText(111), caption);  // the same on 32-bit and 64-bit Windows
        EXPECT_EQ(GetMessageText(173), select);
        EXPECT_EQ(GetMessageText(174), run);
        EXPECT_EQ(GetMessageText(state == 0 ? 147 : 148), stateText);
        EXPECT_TRUE(okVisible);
        EXPECT_FALSE(yesVisible);
        EXPECT_FALSE(noVisible);
    }
}

TEST(NewIconNotice, ResourceTextsCaptionAndQuestionMarkButton)
{
    FreshAppState(WinClassNT6, 0);
    CDlg_New_USB_Icon dlg;
    std::string caption, created, runAs, use;
    HANDLE image = nullptr;
    WhenShown({ [&](HWND d) {
        caption = Text(d);
        created = Text(d, IDC_ICON_CREATED);
        runAs = Text(d, IDC_ICON_RUN_AS);
        use = Text(d, IDC_ICON_USE);
        // Asks the button for its icon while the dialog is open; the handle is compared after it
        // has closed.
        image = reinterpret_cast<HANDLE>(::SendDlgItemMessageA(d, IDC_ICON_BUTTON, BM_GETIMAGE, IMAGE_ICON, 0));
        ::EndDialog(d, IDABORT);
    } });
    dlg.DoModal();
    EXPECT_EQ(ExpectedPanelCaption(), caption);
    // The same texts in every language: the resource's own.
    EXPECT_EQ("A new Vexo Icon will be created on desktop:\n\n                  Vexo_USB_2008", created);
    EXPECT_EQ("This  program   must be launched with the:\n\n  < Run as administrator>     procedure.", runAs);
    EXPECT_EQ("It will be used for the first installation\nof the Vexo-USB driver,\n\nor eventually in case of "
              "troubles with  USB. ",
              use);
    // Stock system icons are shared, so loading the question mark again gives the same handle as
    // the button's.
    EXPECT_EQ(::LoadIconA(nullptr, IDI_QUESTION), image);
}

// Escape and the close command only beep on both panels. Enter presses OK:
// the run-as-administrator panel records 2, the notice's acknowledgement 3;
// the notice's question-mark button only closes it.
TEST(VistaPanels, EscapeAndCloseBeepOnlyOkAcknowledges)
{
    struct Case {
        const char* what;
        // The dialog is built inside the function, so it does not exist until the loop has set the
        // application state for its row.
        std::function<INT_PTR()> show;
        BYTE stateBefore;
        bool iconButton;
        BYTE stateAfter;
    };
    // The starting values differ from the acknowledged ones, so a change can be seen: Enter takes
    // 255 to 2 and 16 to 3, while the question mark leaves 16 alone.
    const Case cases[] = {
        { "run as administrator, Enter", [] { CDlg_Vista1 dlg; return dlg.DoModal(); }, 255, false, 2 },
        { "notice, Enter", [] { CDlg_New_USB_Icon dlg; return dlg.DoModal(); }, 16, false, 3 },
        { "notice, question mark", [] { CDlg_New_USB_Icon dlg; return dlg.DoModal(); }, 16, true, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKorvelApp& app = FreshAppState(WinClassNT6, 0);
        // Must follow FreshAppState, which resets the application state, and come before show,
        // which runs the panel.
        app.m_nAdminState = c.stateBefore;
        bool openAfterEscape = false;
        WhenShown({ [&](HWND d) {
            // The inner callback takes the window handle by copy, so it does not depend on the
            // outer callback's parameter still existing when it is called.
            TryToLeave(d, [&, d](bool stillOpen) {
                openAfterEscape = stillOpen;
                if (c.iconButton) Click(d, IDC_ICON_BUTTON);
                else PressKey(d, VK_RETURN);
            });
        } });
        // The question mark returns IDOK as well, so the result alone cannot tell closing from
        // acknowledging; the state checked below does.
        EXPECT_EQ(IDOK, c.show());
        EXPECT_TRUE(openAfterEscape);
        EXPECT_EQ(c.stateAfter, app.m_nAdminState);
    }
}
