/*
 * Settles the state a launch starts from and releases it at the end. PrepareLaunch clears the
 * panel flags, then fills m_strLaunchArg and the Windows code and class, which the launch sequence
 * reads to choose its branch, so it runs first there. SetupPaths later adds the INF names and
 * folders.
 */
#include "app/korvel_app.h"
#include "app/command_tail.h"
#include "install/product_files.h"
#include "platform/platform.h"
#include "platform/windows_folders.h"
#include "catalogue/catalogue.h"
#include "framework/seam.h"

CKorvelApp::CKorvelApp() {}

int CKorvelApp::ExitInstance()
{
    if (m_DialogFont) {
        ::DeleteObject(m_DialogFont);
        m_DialogFont = nullptr;
    }
    // The base class's result is dropped: the process ends with m_nExitCode.
    CWinApp::ExitInstance();
    return m_nExitCode;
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
    m_nWinClass = WindowsClassOf(m_nWinCode);

    // The argument overrides the detected Windows: "ENGVISTA" gives English texts and the NT6
    // branches. Code and class change together.
    if (vista) {
        m_nWinCode = WinCodeVista;
        m_nWinClass = WinClassNT6;
    }
}

void CKorvelApp::SetupPaths()
{
    m_strInf2008 = kInf2008;
    m_strSys1001 = kSys1001;
    m_strInf1002 = kInf1002;
    m_strSys64 = kSys64;
    m_strInf471 = kInf471;
    m_strInfDel = kInfDel;
    m_strInfDel64 = kInfDel64;

    m_bShowMain = 0;

    ReadWindowsFolder(m_szWinDir);
    m_strInfDir = InfFolderOf(m_szWinDir);
    m_strDriversDir = DriversFolderOf(m_szWinDir);
}
