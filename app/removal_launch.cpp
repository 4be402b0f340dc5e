// The driver's removal with the panels ("/UNINSTALL", the command of the entry
// in Programs and Features): the administrator check (elevation asked for
// where Windows has it), the single-instance
// guard, one confirmation, the disconnect prompt when a logger is plugged in,
// then the main panel, which shows the removal in its progress pane.
#include "app/instance_guard.h"
#include "app/korvel_app.h"
#include "app/removal_elevation.h"
#include "app/uninstall_switch.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/removal_texts.h"
#include "framework/message_box.h"
#include "install/package_choice.h"
#include "platform/platform.h"
#include "ui/korvel_dlg.h"
#include "ui/uninstall_dlg.h"

int CKorvelApp::RunRemoval(const UninstallSwitch& removal)
{
    if (removal.kind != UninstallSwitch::Interactive) {
        m_nExitCode = RunUnattendedRemoval(removal);
        return 0;
    }
    // Nothing can be installed here, so nothing is to be removed: the main
    // panel explains why, as at any start.
    if (m_nWinClass == WinClassOther || m_nWinClass == WinClass9x || !ChosenPackage().Fits()) {
        CKorvelDlg explanation;
        explanation.DoModal();
        return 0;
    }
    m_nAdminState = IsUserAdmin() ? 1 : 0;
    if (m_nAdminState == 0) {
        // From Vista on Windows can elevate the removal: it is asked once,
        // and the elevated run's exit code is this one's.
        if (m_nWinClass == WinClassNT6) {
            const ElevationResult elevated = RunRemovalElevated(m_strLaunchArg);
            if (elevated.outcome == Elevation::Ran) {
                m_nExitCode = static_cast<int>(elevated.exitCode);
                return 0;
            }
        }
        m_nAdminState = 255;
        KvMessageBox("You must run this program as Administrator", MB_OK);
        return 0;
    }
    if (!CreateInstanceGuard()) {
        KvMessageBox(GetMessageText(MsgAlreadyRunning), MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
        return 0;
    }
    if (KvMessageBox(GetRemovalText(TxtRemovalQuestion), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL) !=
        IDYES)
        return 0;
    if (GaveUpOnPluggedInLogger()) return 1;
    SetupPaths();
    CUninstallDlg panel;
    panel.DoModal();
    return 0;
}
