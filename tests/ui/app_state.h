#pragma once
#include "support/test_app.h"

// The application state as the launch sequence leaves it before a panel.
inline CKorvelApp& FreshAppState(BYTE winClass = WinClassNT5, BYTE installedState = 0)
{
    CKorvelApp& app = App();
    app.m_nWinClass = winClass;
    app.m_nInstalledState = installedState;
    app.m_nAdminState = 0;
    app.m_nFirstPanel = 0;
    app.m_bAbandon = 0;
    app.m_bRunOver = 0;
    app.m_bShowMain = 0;
    app.m_bFirstInstall = 0;
    app.m_bInstallMode = 0;
    app.m_bReinstall = 0;
    app.m_bShowFinish = 0;
    return app;
}
