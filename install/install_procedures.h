#pragma once
// The installation procedures: the work steps of an installation run. They are
// operations of the main panel, which derives from this class, and keep the
// run's paths and results in its members. All they need from the panel that
// runs them is a place to show progress.
#include <windows.h>
#include <ctime>
#include <string>
#include <vector>
#include "framework/dialog.h"
#include "install/run_folder.h"

// Engine actions the installer requests.
enum EngineAction { EngineInstall = 0, EngineUpdate = 1, EngineUninstall = 2 };
// The files that the removal deletes by name, in its order, for the Windows
// bitness: INF and PNF files in infDir, driver files in driversDir.
std::vector<std::string> OldDriverFilePaths(const char* infDir, const char* driversDir);
// The numbered INF copies in infDir (its path ends in a backslash) that name
// the logger's hardware id, as full paths.
std::vector<std::string> OurOemInfCopies(const char* infDir);
// What an engine request answers when its INF is not there (the engine's own
// statuses are 0 to 2).
constexpr int kInfNotFound = 44;
// What the install procedure answers when the engine was not called because
// the package could not be read.
constexpr int kPackageUnreadable = 45;

// The deletion INF taken from the package: the file found there, its copy.
struct DelInfTake {
    FileTake result = FileTake::Absent;
    std::string source, copy;
    DWORD error = ERROR_SUCCESS;
};

class CInstallProcedures : public CDialog {
public:
    using CDialog::CDialog;

    // Installation log.
    void AppendProgress(std::string text);
    void LogStartHeader(std::time_t startTime);
    // One step on a line: the line when it was done; when not, the line and
    // the system's explanation of `error` (or only message 118 when the
    // system has none); then a line end.
    void ReportOutcome(const std::string& line, bool done, DWORD error);

    // Driver package layout.
    int GetAppDir(std::string& appDir);
    // The install package whose INF is infPath, copied into the run's folder
    // with the Vista catalogue under the plain catalogue's name; infPath then
    // names the copy. False when the package cannot be read (reported).
    bool UseVistaCatalog(CRunFolder& work, std::string& infPath);
    // The package's deletion INF, found under any extension (it ships parked),
    // copied into the run's folder under its usable name.
    DelInfTake CopyDelInf(const std::string& path, const CRunFolder& work);

    // Engine invocation.
    int RunEngine(std::string name, std::string infPath, int action, int logFirst);
    void InstallDriver();
    int UninstallDriver();

    // What keeps the run from using its package (a file that cannot be read,
    // no folder of its own): shown, and kept for the run's outcome.
    void ReportPackageFault(const std::string& fault);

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
    // The run's outcome beyond the install request: whether any engine
    // request of the run asked for a restart, the earlier driver files the
    // last removal had to leave, and what of the package could not be read.
    BOOL m_bRestartRequested = FALSE;
    // The last uninstall request found no deletion INF in the package.
    bool m_bDelInfAbsent = false;
    std::vector<std::string> m_astrKeptFiles;
    std::string m_strPackageFault;
    // Whether the uninstallation of the earlier package failed (Windows
    // asking only for a restart is no failure).
    BOOL m_bUninstallFailed = FALSE;

    // Whether Windows must restart before the new driver is the one that
    // runs: a request asked for it, or an earlier driver file stays (held,
    // the earlier driver may still be loaded).
    bool RestartNeeded() const { return m_bRestartRequested || !m_astrKeptFiles.empty(); }

protected:
    // Shows one progress text where the run is watched (the progress pane).
    virtual void ShowProgress(const std::string& text) = 0;
};

// The texts of a package fault.
std::string UnreadableText(const std::string& file, DWORD error);
std::string NoRunFolderText(DWORD error);
