// The unattended removal ("/UNINSTALL /S"): the checks of the unattended
// installation, each decision logged, then the removal without a panel. The
// outcome is the process exit code, with the codes of the installation.
#include <windows.h>
#include <ctime>
#include <exception>
#include <string>
#include "app/korvel_app.h"
#include "app/removal_elevation.h"
#include "app/silent_exit_codes.h"
#include "app/silent_log.h"
#include "app/silent_run.h"
#include "app/silent_session.h"
#include "app/uninstall_switch.h"
#include "engine/engine_output.h"
#include "framework/file_error.h"
#include "framework/system_text.h"
#include "install/removal_sequence.h"
#include "platform/platform.h"

namespace {

// Put into the sentences of the shared checks, as in "start the removal again later".
const char kAction[] = "removal";

const char* RemovalStepText(RemovalStep step)
{
    switch (step) {
    case RemovalStep::Preparing: return "preparing the removal";
    case RemovalStep::UninstallingPackage: return "uninstallation of the driver package";
    case RemovalStep::RemovingDevices: return "removal of the logger's devices";
    case RemovalStep::RemovingServices: return "removal of the driver's services";
    case RemovalStep::RemovingFiles: return "removal of the driver files";
    case RemovalStep::RemovingEntry: return "removal of the entry in Programs and Features";
    case RemovalStep::RemovingKeptCopy: return "removal of the kept copy of the program";
    case RemovalStep::Finished: return "end of the removal";
    }
    // Reached only by a value outside the cases; with no default, a compiler can warn about a step
    // added without a text.
    return "unknown step";
}

// Nobody watches: the pane's texts are the log's.
class CUnwatchedRemoval : public CRemovalWatcher {};

// Turns the ending of the sequence, or the exception that broke it off, into a log line and an
// exit code.
int RunRemovalSequence(CSilentLog& log, CSilentRun& run)
{
    run.Prepare();
    CUnwatchedRemoval watcher;
    // Lives outside the try block, so the handlers can still ask it which step it had reached.
    CRemovalSequence removal(run, watcher);
    RemovalEnd end = RemovalEnd::Failed;
    try {
        end = removal.Run(std::time(nullptr));
    } catch (const CKvException& error) {
        log.Note(std::string("the removal failed in step: ") + RemovalStepText(removal.Step()) + ": " +
                 error.GetErrorMessage());
        return ExitInstallFailed;
    } catch (const std::exception& error) {
        log.Note(std::string("the removal failed in step: ") + RemovalStepText(removal.Step()) + ": " + error.what());
        return ExitInstallFailed;
    }
    // Finding nothing installed counts as success: running the removal a second time returns
    // ExitInstalled, not an error.
    switch (end) {
    case RemovalEnd::NothingInstalled:
        log.Note("nothing of the driver is installed: there is nothing to remove");
        return ExitInstalled;
    case RemovalEnd::Removed:
        log.Note("the driver is removed");
        return ExitInstalled;
    case RemovalEnd::RestartNeeded:
        log.Note("the driver is removed; what Windows still holds goes at the next restart");
        return ExitRestartRequired;
    case RemovalEnd::Failed:
        break;
    }
    log.Note("the removal failed: what stays is named above");
    return ExitInstallFailed;
}

// Without the rights, from Vista on: Windows is asked once to run the
// removal elevated, and that run's exit code is this one's. True when the
// question was asked; `code` is then the outcome.
bool ElevatedByWindows(CKorvelApp& app, CSilentLog& log, int& code)
{
    if (app.m_nWinClass != WinClassNT6 || IsUserAdmin()) return false;
    const ElevationResult elevated = RunRemovalElevated(app.m_strLaunchArg);
    switch (elevated.outcome) {
    // False lets the caller go on to RefusedByRights, which then refuses the run for want of
    // rights.
    case Elevation::NotAsked:
        return false;
    case Elevation::Ran:
        code = static_cast<int>(elevated.exitCode);
        log.Note("decision: this account is not an administrator; Windows ran the removal elevated, which ended with "
                 "exit code " + std::to_string(code));
        return true;
    // Ends the run here too, so the log gives Windows' own error instead of the general line of
    // RefusedByRights.
    case Elevation::Refused:
        break;
    }
    log.Note("decision: this account is not an administrator, and Windows did not run the removal elevated (" +
             SystemErrorLine(elevated.error) + "); start it as an administrator or as the system account" +
             kUnchanged);
    code = ExitNotAdministrator;
    return true;
}

int DecideAndRemove(CKorvelApp& app, CSilentLog& log, const UninstallSwitch& removal)
{
    // Only Malformed is refused here; any other kind goes on to the checks and the removal.
    if (removal.kind == UninstallSwitch::Malformed) {
        log.Note("the switches \"" + app.m_strLaunchArg +
                 "\" are not understood: expected /UNINSTALL, optionally followed by /S or /SILENT and "
                 "/LOG=<path>" + kUnchanged);
        return ExitBadSwitch;
    }
    CSilentRun run(log);
    // A check that returns true has written the code, so this starting value is not what gets
    // returned.
    int code = ExitInstallFailed;
    if (RefusedByProcessor(log, run, code)) return code;
    // The order matters: ElevatedByWindows must come before RefusedByRights, which would otherwise
    // end the run before Windows could be asked. When the elevated run has done the work, true
    // stops this process from probing the logger or removing anything itself.
    if (RefusedByWindows(app, log, run, code) || ElevatedByWindows(app, log, code) ||
        RefusedByRights(app, log, kAction, code) ||
        RefusedByLogger(log, kAction, code))
        return code;
    app.SetupPaths();
    // Taken after the hand-over, so this function does not take the guard ahead of the elevated
    // run.
    if (RefusedByGuard(log, kAction, code)) return code;
    return RunRemovalSequence(log, run);
}

}  // namespace

int CKorvelApp::RunUnattendedRemoval(const UninstallSwitch& removal)
{
    // No box of the engine's, whatever it meets; nor the system's for a drive that is not ready.
    g_bSilent = true;
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    CSilentLog log;
    std::string problem;
    // The path counts only for Silent; the refusal of a malformed switch goes to the default log.
    OpenSilentLog(log, removal.kind == UninstallSwitch::Silent ? removal.logPath : std::string(), problem);
    // Declared after the log whose address it is given, so it is destroyed first and the log
    // outlives it.
    CScopedLogWriter writer(&log);
    WriteSilentHeader(log, "unattended removal", problem);

    const int code = DecideAndRemove(*this, log, removal);
    // A code from the elevated run that SilentExitMeaning does not know is logged with no meaning
    // after the colon.
    log.Note("exit code " + std::to_string(code) + ": " + SilentExitMeaning(code, true));
    return code;
}
