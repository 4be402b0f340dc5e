#pragma once
// The application object and the state that every panel and procedure shares.
#include <windows.h>
#include <string>
#include "framework/app.h"
#include "install/probe.h"

enum : BYTE { WinClassOther = 0, WinClass9x = 1, WinClassNT5 = 2, WinClassNT6 = 3 };

class CKorvelApp : public CWinApp {
public:
    CKorvelApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    void PrepareLaunch();
    void SetupPaths();
    int RunLaunchSequence();
    int ShowFirstPanels();
    void InitPanelFlags();

    std::string m_strLaunchArg;
    int m_nWinCode = 0;
    BYTE m_nAdminState = 0;
    BYTE m_nWinClass = WinClassOther;
    BYTE m_bShowFinish = 0;
    BYTE m_nFirstPanel = 0;
    BYTE m_bAbandon = 0;
    BYTE m_bRunOver = 0;
    BYTE m_bShowMain = 0;
    BYTE m_bFirstInstall = 0;
    BYTE m_bInstallMode = 0;
    BYTE m_bReinstall = 0;
    std::string m_strInf2008, m_strSys1001, m_strInf1002, m_strSys64, m_strInf471, m_strInfDel, m_strInfDel64;
    std::string m_strInfDir;
    std::string m_strDriversDir;
    char m_szWinDir[256] = {};
    BYTE m_nInstalledState = 0;
    CTest_Vexo_USB_2008_Install m_Probe;
    // Never created: applying it gives the controls the system's default font.
    HFONT m_DialogFont = nullptr;

private:
    void RunNewIconNotice();
};

// The one application object of the process.
CKorvelApp& App();
