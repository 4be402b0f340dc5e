#include "install/run_sequence.h"
#include "install/korvel_state.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/run_texts.h"
#include "install/engine_invocation.h"
#include "install/product_files.h"
#include "platform/windows_folders.h"

CRunSequence::CRunSequence(CInstallProcedures& procedures, CRunWatcher& watcher)
    : m_run(procedures), m_watcher(watcher)
{
}

RunEnd CRunSequence::Run(std::time_t startTime)
{
    CKorvelState& app = State();
    Prepare(startTime);

    if (app.m_bReinstall) {
        if (!RemovalStage()) return RunEnd::StoppedAfterRemoval;
    } else if (!app.m_bInstallMode) {
        return RunEnd::NothingToInstall;
    }
    return Installation();
}

void ReadRunFolders(CInstallProcedures& run)
{
    CKorvelState& app = State();
    ReadWindowsFolder(run.m_szWindowsDir);
    app.m_strInfDir = InfFolderOf(run.m_szWindowsDir);
    app.m_strDriversDir = DriversFolderOf(run.m_szWindowsDir);
}

void StartRunLog(CInstallProcedures& run, std::time_t startTime)
{
    run.GetAppDir(run.m_strAppDir);
    run.m_strDelSubdir = kDelSubdir;
    run.m_strDelSubdir64 = kDelSubdir64;
    run.LogStartHeader(startTime);
}

void CRunSequence::Prepare(std::time_t startTime)
{
    m_step = RunStep::Preparing;
    ReadRunFolders(m_run);
    m_watcher.RunStarting();
    // The run's outcome starts afresh.
    m_run.m_bRestartRequested = FALSE;
    m_run.m_bUninstallFailed = FALSE;
    m_run.m_astrKeptFiles.clear();
    m_run.m_strPackageFault.clear();
    StartRunLog(m_run, startTime);
}

// The removal of a reinstallation; true when the installation is to follow.
bool CRunSequence::RemovalStage()
{
    CKorvelState& app = State();
    m_step = RunStep::RemovingEarlierFiles;
    // Whatever cannot be deleted now is reported, and tried again before the
    // installation.
    m_run.RemoveOldDriverFiles(app.m_strInfDir.c_str(), app.m_strDriversDir.c_str());
    m_run.AppendProgress(GetMessageText(MsgDeletionCompleted));
    m_watcher.RemovalStageOver();
    if (!m_watcher.GoOnWithInstallation()) return false;
    m_watcher.InstallationResumed();
    return true;
}

RunEnd CRunSequence::Installation()
{
    CKorvelState& app = State();
    // A file that cannot be deleted is reported, and the run goes on.
    m_step = RunStep::RemovingEarlierFiles;
    m_run.RemoveOldDriverFiles(app.m_strInfDir.c_str(), app.m_strDriversDir.c_str());
    m_step = RunStep::Uninstalling;
    if (m_run.UninstallDriver() == 0) {
        // What Windows can finish only after a restart (Ostrand still
        // loaded) is a restart of the run, not its failure.
        m_run.m_bUninstallFailed = !m_run.m_bRestartRequested;
        m_run.AppendProgress("Failed uninstallation \n");
    }
    m_step = RunStep::ClearingSigningPolicy;
    ClearDriverSigningPolicy();

    m_step = RunStep::Installing;
    m_watcher.InstallRequestStarting();
    m_run.InstallDriver();
    m_watcher.InstallRequestDone();

    const bool installed = m_run.m_bInstallOk && !m_run.m_bInstallFailed;
    m_watcher.OutcomeKnown(installed);
    if (installed) {
        m_run.AppendProgress(GetMessageText(MsgContinueNextStep));
        // The logger must not meet the earlier driver, nor a driver file
        // that is only replaced when Windows starts again.
        if (m_run.RestartNeeded()) m_run.AppendProgress(GetRunText(TxtRestartBeforePlugIn) + "\r\n");
        app.m_bShowFinish = 1;
        m_step = RunStep::Finished;
    }
    m_watcher.RunOver();
    // Only now, so that nothing of it comes between the run's own texts.
    if (installed) m_watcher.InstallationRegistered(RegisterInstallation(m_run.m_strAppDir));
    return installed ? RunEnd::Installed : RunEnd::Failed;
}
