#pragma once
// The application object: the program's start-up, and the state that every
// panel and procedure shares (which the layers below reach through State()).
#include <windows.h>
#include <string>
#include "framework/app.h"
#include "install/korvel_state.h"

struct SilentSwitch;
struct UninstallSwitch;

class CKorvelApp : public CWinApp, public CKorvelState {
public:
    CKorvelApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    void PrepareLaunch();
    void SetupPaths();
    int RunLaunchSequence();
    int ShowFirstPanels();
    void InitPanelFlags();
    // The unattended installation ("/S"); answers the process exit code.
    int RunUnattended(const SilentSwitch& silent);
    // The driver's removal ("/UNINSTALL"): with the panels, or unattended
    // ("/UNINSTALL /S"), whose result is the process exit code.
    int RunRemoval(const UninstallSwitch& removal);
    int RunUnattendedRemoval(const UninstallSwitch& removal);

    // The process exit code: 0 except after an unattended installation.
    int m_nExitCode = 0;

private:
    void RunNewIconNotice();
    // A plugged-in logger gets the disconnect prompt; true when the user gave up there.
    bool GaveUpOnPluggedInLogger();
};

