// What a start of the program does after the launch preparation: the probe,
// the administrator gate, the first panels, the single-instance guard, the
// disconnect prompt and the main panel. Every panel is modal; when this
// returns, the program ends.
#include "app/korvel_app.h"
#include "app/hand_over.h"
#include "app/instance_guard.h"
#include "app/silent_switch.h"
#include "app/uninstall_switch.h"
#include <commctrl.h>
#include "platform/platform.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/common_controls.h"
#include "framework/handles.h"
#include "framework/message_box.h"
#include "install/package_choice.h"
#include "ui/disconn_dlg.h"
#include "ui/install_type_dlg.h"
#include "ui/korvel_dlg.h"
#include "ui/new_usb_icon_dlg.h"
#include "ui/select_driver_dlg.h"
#include "ui/vista1_dlg.h"

namespace {

const char kFromInstall[] = "FROMINSTALL";

void ShowMainPanel()
{
    CKorvelDlg dlg;
    dlg.DoModal();
}

} // namespace

BOOL CKorvelApp::InitInstance()
{
    // Before anything that a second instance or a log would see: the native
    // program does the whole run, and this one only hands its exit code on.
    DWORD handedOver = 0;
    if (RunHandedOver(handedOver)) {
        m_nExitCode = static_cast<int>(handedOver);
        return TRUE;
    }
    KvInitCommonControls(ICC_WIN95_CLASSES);
    CWinApp::InitInstance();

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return TRUE;
    return RunLaunchSequence();
}

int CKorvelApp::RunLaunchSequence()
{
    PrepareLaunch();
    // The driver's removal, the command of the entry in Programs and Features.
    const UninstallSwitch removal = ParseUninstallSwitch(m_strLaunchArg);
    if (removal.kind != UninstallSwitch::NotUninstall) return RunRemoval(removal);
    // An unattended installation shows nothing; its result is the exit code.
    const SilentSwitch silent = ParseSilentSwitch(m_strLaunchArg);
    if (silent.kind != SilentSwitch::NotSilent) {
        m_nExitCode = RunUnattended(silent);
        return 0;
    }

    // Neither build of the driver runs on this processor: the main panel
    // says so before anything is looked at or changed.
    if (!ChosenPackage().Fits()) {
        ShowMainPanel();
        return 0;
    }

    m_nInstalledState = m_Probe.GetInstalledState();

    // Nothing can be installed here: the main panel explains why.
    if (m_nWinClass == WinClassOther || m_nWinClass == WinClass9x) {
        ShowMainPanel();
        return 0;
    }

    if (m_nWinClass == WinClassNT6) {
        if (m_strLaunchArg == kFromInstall) {
            if (m_nInstalledState == 0) RunNewIconNotice();
        } else {
            m_nAdminState = IsUserAdmin() ? 1 : 0;
            if (m_nAdminState == 0) {
                m_nFirstPanel = 0;
                m_nAdminState = 255;
                KvMessageBox("You must run this program as Administrator", MB_OK);
                return 0;
            }
        }
    }

    if (ShowFirstPanels() == 1) return 1;

    if (!CreateInstanceGuard()) {
        KvMessageBox(GetMessageText(MsgAlreadyRunning), MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
        return 0;
    }

    if (m_bShowMain) {
        if (GaveUpOnPluggedInLogger()) return 1;
        ShowMainPanel();
    }
    return 0;
}

bool CKorvelApp::GaveUpOnPluggedInLogger()
{
    if (!IsLoggerConnected()) return false;
    CloseLoggerHandle();
    CDlgDisconn disconnect;
    disconnect.DoModal();
    if (!m_bAbandon) return false;
    m_bRunOver = 1;
    return true;
}

int CKorvelApp::ShowFirstPanels()
{
    SetupPaths();
    bool maintenance = false;

    if (m_nWinClass == WinClassNT6) {
        if (m_strLaunchArg == kFromInstall) {
            // Started by the setup chain: no installation, only the instructions.
            if (m_nInstalledState != 1) {
                m_nFirstPanel = 0;
                m_nAdminState = 255;
                CDlg_Vista1 instructions;
                instructions.DoModal();
            }
            return 1;
        }
        if (!m_strLaunchArg.empty()) return 0;
        if (m_nInstalledState == 0) {
            m_nFirstPanel = 0;
            InitPanelFlags();
            CDlgInstallType installType;
            installType.DoModal();
        } else {
            m_nFirstPanel = 2;
            CDlg_SelectDriverUSB select;
            select.DoModal();
            maintenance = true;
        }
    } else if (m_nInstalledState == 0) {
        m_nFirstPanel = 0;
        m_bInstallMode = 1;
        m_bShowMain = 1;
        m_bFirstInstall = 1;
        CDlgInstallType installType;
        installType.DoModal();
    } else if (m_strLaunchArg == kFromInstall && m_nInstalledState == 1) {
        return 1;
    } else {
        m_nFirstPanel = 2;
        CDlg_SelectDriverUSB select;
        select.DoModal();
        maintenance = true;
    }

    if (m_bAbandon) {
        m_bRunOver = 1;
        return 1;
    }
    if (maintenance) m_bShowMain = 1;
    return 0;
}

void CKorvelApp::InitPanelFlags()
{
    if (m_nInstalledState != 1) {
        m_bInstallMode = 1;
        m_bShowMain = 1;
    }
    m_bFirstInstall = m_nInstalledState == 0 ? 1 : 0;
}

// Only the notice's OK button acknowledges it; any other way out shows it again.
void CKorvelApp::RunNewIconNotice()
{
    m_nAdminState = 16;
    while (m_nAdminState == 16) {
        CDlg_New_USB_Icon notice;
        // A notice that cannot be shown cannot be acknowledged either.
        if (notice.DoModal() == -1) break;
    }
}
