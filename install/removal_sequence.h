#pragma once
// The driver's removal ("/UNINSTALL"), in one place for the main panel and the
// unattended removal: the driver package uninstalled through the deletion INF,
// every device of the logger's id, the driver's services, the driver files
// and numbered INF copies (the installation's own removal), the entry in
// Programs and Features and the kept copy of the program. Each step reports
// in the progress pane what it removes; a step that fails does not stop the
// next one, but a removal that leaves anything of the driver behind keeps the
// entry and the kept copy, so that it can be run again. Nothing that names
// another product is touched.
#include <ctime>
#include <string>
#include "framework/file_error.h"
#include "install/install_procedures.h"

enum class RemovalStep {
    Preparing,
    UninstallingPackage,
    RemovingDevices,
    RemovingServices,
    RemovingFiles,
    RemovingEntry,
    RemovingKeptCopy,
    Finished,
};

enum class RemovalEnd {
    Removed,
    RestartNeeded,     // removed; Windows finishes it at the next restart
    Failed,            // something of the driver stays (the pane says what)
    NothingInstalled,  // nothing of the driver was found; nothing was changed
};

// The moments of a removal where its caller takes part.
class CRemovalWatcher {
public:
    virtual ~CRemovalWatcher() = default;
    // The Windows folders are read; the work begins.
    virtual void RemovalStarting() {}
    // The outcome is known and reported; the removal is over.
    virtual void RemovalOver(RemovalEnd /*end*/) {}
};

class CRemovalSequence {
public:
    CRemovalSequence(CInstallProcedures& procedures, CRemovalWatcher& watcher);
    CRemovalSequence(const CRemovalSequence&) = delete;
    CRemovalSequence& operator=(const CRemovalSequence&) = delete;

    // The whole removal; the start time stamps the log header.
    RemovalEnd Run(std::time_t startTime);
    RemovalStep Step() const { return m_step; }

private:
    bool SomethingInstalled() const;
    void UninstallPackage();
    void RemoveDevices();
    void RemoveServices();
    void RemoveFiles();
    void RemoveEntry();
    void RemoveKeptCopy();
    void UninstallFromDriverStore();
    void KeepForAnotherTry();
    void Scheduled(const std::string& line);
    void ReportFileError(const CFileException& error);

    CInstallProcedures& m_run;
    CRemovalWatcher& m_watcher;
    RemovalStep m_step = RemovalStep::Preparing;
    bool m_bFailed = false;
    bool m_bRestart = false;
};
