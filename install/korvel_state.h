#pragma once
// The state that every panel and procedure of a run shares: the launch
// keyword, the Windows it runs on, the answers the panels give, the package's
// file names and the Windows folders. The application object carries it; the
// layers below the application reach it through State().
#include <windows.h>
#include <string>
#include "install/probe.h"
#include "platform/platform.h"

class CKorvelState {
public:
    CKorvelState();
    virtual ~CKorvelState();
    CKorvelState(const CKorvelState&) = delete;
    CKorvelState& operator=(const CKorvelState&) = delete;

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
    CKorvelState* m_pPrevious;
};

// The state of the process: the one most recently made and still alive.
CKorvelState& State();
