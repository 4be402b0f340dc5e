#include "app/korvel_app.h"
#include "app/command_tail.h"
#include "app/platform.h"
#include "catalogue/catalogue.h"
#include "framework/seam.h"

CKorvelApp::CKorvelApp() {}

int CKorvelApp::ExitInstance()
{
    if (m_DialogFont) {
        ::DeleteObject(m_DialogFont);
        m_DialogFont = nullptr;
    }
    return CWinApp::ExitInstance();
}

void CKorvelApp::PrepareLaunch()
{
    m_nFirstPanel = 0;
    m_bFirstInstall = 0;
    m_bShowMain = 0;
    m_bAbandon = 0;
    m_bRunOver = 0;
    m_bInstallMode = 0;
    m_bReinstall = 0;
    m_bShowFinish = 0;

    m_strLaunchArg = CommandLineTail(g_Win.GetCommandLineA());
    const bool english = m_strLaunchArg == "ENGLISH" || m_strLaunchArg == "ENGVISTA";
    const bool vista = m_strLaunchArg == "VISTA" || m_strLaunchArg == "ENGVISTA";

    SelectLanguage(english);

    m_nWinCode = GetWindowsCode();
    switch (m_nWinCode) {
    case 3:
    case 4:
        m_nWinClass = WinClass9x;
        break;
    case 7:
    case 8:
        m_nWinClass = WinClassNT5;
        break;
    case 13:
    case 14:
        m_nWinClass = WinClassNT6;
        break;
    default:
        m_nWinClass = WinClassOther;
        break;
    }

    if (vista) {
        m_nWinCode = 13;
        m_nWinClass = WinClassNT6;
    }
}

void CKorvelApp::SetupPaths()
{
    m_strInf2008 = "Vexo_USBdrv_2008.inf";
    m_strSys1001 = "Vexo_USBdrv10_01.sys";
    m_strInf1002 = "Vexo_USBdrv10_02.inf";
    m_strSys64 = "Vexo_USBdrv64_10_02.sys";
    m_strInf471 = "Vexo_USBdrv471.inf";
    m_strInfDel = "Vexo_USBdrvDEL.inf";
    m_strInfDel64 = "Vexo_USBdrvDEL64_10_02.inf";

    m_bShowMain = 0;

    ::GetWindowsDirectoryA(m_szWinDir, sizeof m_szWinDir);
    m_strInfDir = std::string(m_szWinDir) + "\\inf\\";
    // A 32-bit program reaches the 64-bit system folder only through Sysnative.
    m_strDriversDir = std::string(m_szWinDir) + (Is64BitWindows() ? "\\Sysnative\\Drivers\\" : "\\System32\\Drivers\\");
}
