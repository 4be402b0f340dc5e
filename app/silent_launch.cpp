// The unattended installation ("/S"): the questions of the launch sequence
// decided without asking, each decision logged, then the run of START
// without a panel. Nothing is changed before every check has passed; the
// outcome is the process exit code.
#include <windows.h>
#include <ctime>
#include <exception>
#include <string>
#include "app/korvel_app.h"
#include "app/silent_exit_codes.h"
#include "app/silent_log.h"
#include "app/silent_run.h"
#include "app/silent_session.h"
#include "app/silent_switch.h"
#include "install/package_choice.h"
#include "install/run_sequence.h"
#include "engine/engine_output.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/file_error.h"
#include "framework/seam.h"

namespace {

// The install INF of this Windows' bitness where the run will look for it.
std::string InstallInfPath(CSilentRun& run)
{
    std::string appDir;
    run.GetAppDir(appDir);
    const PackageChoice& package = ChosenPackage();
    return appDir + "\\" + package.subdir + package.installInf;
}

// The checks made before anything is changed; true, with the exit code,
// when one of them stops the installation.
bool Refused(CKorvelApp& app, CSilentLog& log, CSilentRun& run, int& code)
{
    if (RefusedByProcessor(log, run, code)) return true;
    app.m_nInstalledState = app.m_Probe.GetInstalledState();
    if (RefusedByWindows(app, log, run, code) || RefusedByRights(app, log, "installation", code) ||
        RefusedByLogger(log, "installation", code))
        return true;

    // The run removes the earlier driver before it reaches the package: an
    // incomplete package must not leave the computer without any driver.
    app.SetupPaths();
    const std::string inf = InstallInfPath(run);
    if (::GetFileAttributesA(inf.c_str()) == INVALID_FILE_ATTRIBUTES) {
        log.Note("the installation failed in step: checking the driver package: " + inf +
                 " is not there (start Korvel.exe by its full path, beside its driver package)" + kUnchanged);
        code = ExitInstallFailed;
        return true;
    }
    return RefusedByGuard(log, "installation", code);
}

// The answer the first panels would ask for: a fresh installation where no
// driver is found, else the maintenance panel's REINSTALL DRIVER.
void ChoosePath(CKorvelApp& app, CSilentLog& log)
{
    app.m_bShowMain = 1;
    if (app.m_nInstalledState == 0) {
        app.m_nFirstPanel = 0;
        app.m_bInstallMode = 1;
        app.m_bFirstInstall = 1;
        log.Note("decision: no earlier driver is installed: a first installation");
        return;
    }
    app.m_nFirstPanel = 2;
    app.m_bReinstall = 1;
    log.Note(std::string("decision: an earlier driver is installed (") +
             (app.m_nInstalledState == 1 ? "completely" : "partly") +
             "): it is removed and installed again, as REINSTALL DRIVER does");
}

// The run of START; answers the exit code.
int RunInstallation(CSilentLog& log, CSilentRun& run)
{
    run.Prepare();
    CRunSequence sequence(run, run);
    RunEnd end = RunEnd::Failed;
    try {
        end = sequence.Run(std::time(nullptr));
    } catch (const CKvException& error) {
        log.Note(std::string("the installation failed in step: ") + RunStepText(sequence.Step()) + ": " +
                 error.GetErrorMessage());
        return ExitInstallFailed;
    } catch (const std::exception& error) {
        log.Note(std::string("the installation failed in step: ") + RunStepText(sequence.Step()) + ": " + error.what());
        return ExitInstallFailed;
    }

    if (end != RunEnd::Installed) {
        log.Note(std::string("the installation failed in step: ") + RunStepText(sequence.Step()) +
                 " (request result " + std::to_string(run.m_nEngineResult) + ")");
    }
    // The earlier package still installed is a failure even when the new
    // one went through: the earlier driver may still serve the logger.
    // Windows asking only for a restart is no failure of the uninstallation.
    if (run.m_bUninstallFailed)
        log.Note(std::string("the installation failed in step: ") + RunStepText(RunStep::Uninstalling) +
                 ": the earlier driver package could not be uninstalled");
    if (!run.m_strPackageFault.empty()) log.Note("the installation failed: " + run.m_strPackageFault);
    if (end != RunEnd::Installed || !run.m_strPackageFault.empty() || run.m_bUninstallFailed) return ExitInstallFailed;

    // An earlier driver file that stays, held by another program or by
    // Windows itself, may mean the earlier driver stays loaded: a restart
    // completes the installation.
    if (!run.m_astrKeptFiles.empty()) {
        std::string files;
        for (const std::string& file : run.m_astrKeptFiles) files += (files.empty() ? "" : ", ") + file;
        log.Note("the driver is installed; earlier driver files could not be removed (" + files +
                 "): the earlier driver may stay loaded until Windows restarts");
    }
    // Any request of the run may have asked, the uninstallation too.
    if (run.m_bRestartRequested) log.Note("the driver is installed; Windows asked for a restart");
    if (run.m_bRestartRequested || !run.m_astrKeptFiles.empty()) return ExitRestartRequired;
    log.Note("the driver is installed");
    return ExitInstalled;
}

// The launch decisions, then the run; answers the exit code.
int DecideAndRun(CKorvelApp& app, CSilentLog& log, const SilentSwitch& silent)
{
    if (silent.kind == SilentSwitch::Malformed) {
        log.Note("the switches \"" + app.m_strLaunchArg +
                 "\" are not understood: expected /S or /SILENT, optionally followed by /LOG=<path>" + kUnchanged);
        return ExitBadSwitch;
    }
    CSilentRun run(log);
    int code = ExitInstallFailed;
    if (Refused(app, log, run, code)) return code;
    ChoosePath(app, log);
    return RunInstallation(log, run);
}

}  // namespace

int CKorvelApp::RunUnattended(const SilentSwitch& silent)
{
    // No box of the engine's, whatever it meets.
    g_bSilent = true;
    // Nor the system's boxes for a drive that is not ready.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    CSilentLog log;
    std::string problem;
    OpenSilentLog(log, silent.kind == SilentSwitch::Silent ? silent.logPath : std::string(), problem);
    CScopedLogWriter writer(&log);
    WriteSilentHeader(log, "unattended installation", problem);

    const int code = DecideAndRun(*this, log, silent);
    log.Note("exit code " + std::to_string(code) + ": " + SilentExitMeaning(code, false));
    return code;
}
