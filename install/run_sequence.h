#pragma once
// The installation run that START performs, in one place for every caller:
// the main panel runs it with the user watching, the unattended installation
// with nobody at the screen. The steps are the procedures' work; the caller
// takes part through a watcher at the moments where a panel shows something
// or asks.
#include <ctime>
#include <string>
#include "install/install_procedures.h"
#include "install/registration.h"

// The steps of a run, in their order.
enum class RunStep { Preparing, RemovingEarlierFiles, Uninstalling, ClearingSigningPolicy, Installing, Finished };

// How a run ended.
enum class RunEnd {
    Installed,
    Failed,
    StoppedAfterRemoval,  // a reinstallation that was not to go on after its removal
    NothingToInstall,     // neither a reinstallation nor the fresh-installation path
};

// The moments of a run where its caller takes part, in the order they come.
class CRunWatcher {
public:
    virtual ~CRunWatcher() = default;
    // The Windows folders are read; the work begins.
    virtual void RunStarting() {}
    // Reinstallation: the earlier driver is removed and that is reported.
    virtual void RemovalStageOver() {}
    // Reinstallation: whether a new installation follows the removal.
    virtual bool GoOnWithInstallation() = 0;
    // Reinstallation: the installation follows.
    virtual void InstallationResumed() {}
    // Right before the install request, and right after it.
    virtual void InstallRequestStarting() {}
    virtual void InstallRequestDone() {}
    // The outcome is known; the run adds its closing text afterwards.
    virtual void OutcomeKnown(bool /*installed*/) {}
    // The run is over.
    virtual void RunOver() {}
    // After a successful installation: how it was registered in Programs and Features.
    virtual void InstallationRegistered(const Registration& /*registration*/) {}
};

// The start of every run (of START, and of the driver's removal): the
// Windows folders read afresh into the procedures and the shared state.
void ReadRunFolders(CInstallProcedures& run);
// Then the program folder, the deletion INF folders and the log header.
void StartRunLog(CInstallProcedures& run, std::time_t startTime);

class CRunSequence {
public:
    CRunSequence(CInstallProcedures& procedures, CRunWatcher& watcher);
    CRunSequence(const CRunSequence&) = delete;
    CRunSequence& operator=(const CRunSequence&) = delete;

    // The whole run; the START time stamps the log header.
    RunEnd Run(std::time_t startTime);
    // Where the run is, or where it stopped.
    RunStep Step() const { return m_step; }

private:
    void Prepare(std::time_t startTime);
    bool RemovalStage();
    RunEnd Installation();

    CInstallProcedures& m_run;
    CRunWatcher& m_watcher;
    RunStep m_step = RunStep::Preparing;
};
