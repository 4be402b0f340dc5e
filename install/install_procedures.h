#pragma once
// The installation procedures: the work steps of an installation run. They are
// operations of the main panel, which derives from this class, and keep the
// run's paths and results in its members. All they need from the panel that
// runs them is a place to show progress.
#include <windows.h>
#include <ctime>
#include <string>
#include "framework/dialog.h"

// Engine actions the installer requests.
enum EngineAction { EngineInstall = 0, EngineUpdate = 1, EngineUninstall = 2 };
// What an engine request answers when its INF is not there (the engine's own
// statuses are 0 to 2).
constexpr int kInfNotFound = 44;

class CInstallProcedures : public CDialog {
public:
    using CDialog::CDialog;

    // Installation log.
    void AppendProgress(std::string text);
    void LogStartHeader(std::time_t startTime);

    // Driver package layout.
    int GetAppDir(std::string& appDir);
    void UseVistaCatalog();
    void SwapDelInfExtension(std::string path, BYTE mode);

    // Engine invocation.
    int RunEngine(std::string name, std::string infPath, int action, int logFirst);
    void InstallDriver();
    int UninstallDriver();

    // Removal of earlier installations.
    void RemoveOldDriverFiles(const char* infDir, const char* driversDir);
    int DeleteLoggedFile(const char* path);
    void RemoveOemInfCopies(const char* infDir);
    void RemoveOemInfIfOurs(const char* path);

    std::string m_strWinName;
    int m_nEngineResult = 0;
    BOOL m_bInstallOk = FALSE;
    BOOL m_bInstallFailed = FALSE;
    std::string m_strAppDir;
    std::string m_strDelSubdir;
    std::string m_strDelSubdir64;
    std::string m_strLogName;
    std::string m_strBackslash;
    char m_szWindowsDir[256] = {};
    std::string m_strInfPath;
    char m_szLogPath[256] = {};

protected:
    // Shows one progress text where the run is watched (the progress pane).
    virtual void ShowProgress(const std::string& text) = 0;
};
