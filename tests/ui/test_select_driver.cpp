// The maintenance choice panel: texts by installed state, EXIT by every way
// out, REINSTALL DRIVER with the mouse.
#include <gtest/gtest.h>
#include "catalogue/catalogue.h"
#include "resources/resource.h"
#include "ui/app_state.h"
#include "ui/panel_driver.h"
#include "ui/select_driver_dlg.h"

using namespace paneltest;

// Checks what the maintenance panel shows for installed states 1 and 2, and what each way of
// leaving it records in the application object. FreshAppState has to come before DoModal, because
// it supplies the state that the panel's text depends on. The return value and the application
// flags are then read together: leaving gives IDCANCEL with run-over and abandon set, while
// reinstalling gives IDOK with both clear.
TEST(MaintenancePanel, TextsByInstalledState)
{
    for (BYTE state : { 1, 2 }) {
        SCOPED_TRACE(static_cast<int>(state));
        FreshAppState(WinClassNT5, state);
        CDlg_SelectDriverUSB dlg;
        std::string caption, heading, stateText, reinstall, exitText;
        bool dotsHidden = false;
        WhenShown({ [&](HWND d) {
            caption = Text(d);
            heading = Text(d, IDC_HEADING);
            stateText = Text(d, IDC_STATE_TEXT);
            reinstall = Text(d, IDOK);
            exitText = Text(d, IDCANCEL);
            dotsHidden = !Visible(d, IDC_DOT_LEFT) && !Visible(d, IDC_DOT_RIGHT);
            ::EndDialog(d, IDABORT);
        } });
        dlg.DoModal();
        EXPECT_EQ(ExpectedPanelCaption(), caption);
        EXPECT_EQ(GetMessageText(166), heading);
        // The text is two messages joined: state 1 gives 134 followed by 136, state 2 gives 135
        // followed by 136.
        EXPECT_EQ(GetMessageText(state == 1 ? 134 : 135) + GetMessageText(136), stateText);
        EXPECT_EQ(GetMessageText(155), reinstall);
        EXPECT_EQ(GetMessageText(124), exitText);
        EXPECT_TRUE(dotsHidden);
    }
}

TEST(MaintenancePanel, EnterEscapeCloseAndExitAllLeave)
{
    enum Way { Enter, Escape, Close, ExitButton };
    for (Way way : { Enter, Escape, Close, ExitButton }) {
        SCOPED_TRACE(static_cast<int>(way));
        CKorvelApp& app = FreshAppState(WinClassNT5, 1);
        // Set beforehand so that the zero expected later proves that leaving the panel cleared it.
        app.m_bShowMain = 1;
        CDlg_SelectDriverUSB dlg;
        WhenShown({ [&](HWND d) {
            switch (way) {
            // Enter counts as leaving here and does not press REINSTALL DRIVER, although that
            // button is IDOK.
            case Enter: PressKey(d, VK_RETURN); break;
            case Escape: PressKey(d, VK_ESCAPE); break;
            case Close: ::PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); break;
            case ExitButton: Click(d, IDCANCEL); break;
            }
        } });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_EQ(0, app.m_bShowMain);
        EXPECT_EQ(1, app.m_bRunOver);
        EXPECT_EQ(1, app.m_bAbandon);
        EXPECT_EQ(0, app.m_bReinstall);
    }
}

TEST(MaintenancePanel, ReinstallRecordsTheChoice)
{
    CKorvelApp& app = FreshAppState(WinClassNT6, 2);
    CDlg_SelectDriverUSB dlg;
    WhenShown({ [&](HWND d) { Click(d, IDOK); } });
    EXPECT_EQ(IDOK, dlg.DoModal());
    // The click on IDOK is what sets this; each way out tested above leaves it at 0.
    EXPECT_EQ(1, app.m_bReinstall);
    EXPECT_EQ(0, app.m_bAbandon);
    EXPECT_EQ(0, app.m_bRunOver);
}
