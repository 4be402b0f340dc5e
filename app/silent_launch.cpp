// The unattended installation ("/S"): the questions of the launch sequence
// decided without asking, each decision logged, then the run of START
// without a panel. Nothing is changed before every check has passed; the
// outcome is the process exit code.
#include <windows.h>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include "app/instance_guard.h"
#include "app/korvel_app.h"
#include "app/program_version.h"
#include "app/silent_exit_codes.h"
#include "app/silent_log.h"
#include "app/silent_run.h"
#include "app/silent_switch.h"
#include "install/product_files.h"
#include "install/run_sequence.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "framework/system_text.h"
#include "platform/platform.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/app.h"
#include "framework/file_error.h"
#include "framework/seam.h"

namespace {

const char kUnchanged[] = "; nothing was changed";

std::string Now()
{
    SYSTEMTIME t;
    ::GetLocalTime(&t);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond);
    return text;
}

const char* ExitMeaning(int code)
{
    switch (code) {
    case ExitInstalled: return "installed";
    case ExitRestartRequired: return "installed; Windows must be restarted to complete the installation";
    case ExitLoggerPluggedIn: return "a data logger is plugged in";
    case ExitBadSwitch: return "the command line is not understood";
    case ExitNotAdministrator: return "not run as an administrator";
    case ExitWindowsNotSupported: return "this Windows is not supported";
    case ExitInstallFailed: return "the installation failed";
    case ExitAlreadyRunning: return "another Korvel is running";
    default: return "";
    }
}

// The log the switch names, or the default one; a log that cannot be opened
// leaves the installation without a log rather than without a driver.
void OpenLog(CSilentLog& log, const SilentSwitch& silent, std::string& problem)
{
    const std::string fallback = DefaultSilentLogPath();
    const bool named = silent.kind == SilentSwitch::Silent && !silent.logPath.empty();
    if (log.Open(named ? silent.logPath : fallback) || !named) return;
    problem = "the log file " + silent.logPath + " cannot be opened (" + SystemErrorLine(log.OpenError()) +
              "); this log is written instead";
    log.Open(fallback);
}

void WriteHeader(CSilentLog& log, const std::string& problem)
{
    log.Note("==================================================================");
    log.Note("unattended installation, started " + Now());
    log.Note("program: " + KvAppName() + ".exe, version " + ProgramVersion());
    bool known = false;
    log.Note("Windows: " + GetWindowsName(known) + ", " + (Is64BitWindows() ? "64-bit" : "32-bit"));
    log.Note(std::string("command line: ") + g_Win.GetCommandLineA());
    log.Note("log file: " + log.Path());
    if (!problem.empty()) log.Note(problem);
}

// The install INF of this Windows' bitness where the run will look for it.
std::string InstallInfPath(CKorvelApp& app, CSilentRun& run)
{
    std::string appDir;
    run.GetAppDir(appDir);
    const bool is64 = Is64BitWindows();
    return appDir + "\\" + (is64 ? k64BitSubdir : "") + (is64 ? app.m_strInf1002 : app.m_strInf2008);
}

// The checks made before anything is changed; true, with the exit code,
// when one of them stops the installation.
bool Refused(CKorvelApp& app, CSilentLog& log, CSilentRun& run, int& code)
{
    app.m_nInstalledState = app.m_Probe.GetInstalledState();

    if (app.m_nWinClass != WinClassNT5 && app.m_nWinClass != WinClassNT6) {
        // The line the main panel would show in its pane.
        run.AppendProgress(GetMessageText(app.m_nWinClass == WinClassOther ? MsgUnknownSystem : MsgOldSystem));
        log.Note(std::string("decision: the driver installs on Windows 2000, XP, Vista and 7 only") + kUnchanged);
        code = ExitWindowsNotSupported;
        return true;
    }

    // Every step of the run needs the rights, on every Windows it runs on.
    app.m_nAdminState = IsUserAdmin() ? 1 : 0;
    if (app.m_nAdminState == 0) {
        log.Note(std::string("decision: this account is not an administrator; start the installation as an "
                             "administrator or as the system account") + kUnchanged);
        code = ExitNotAdministrator;
        return true;
    }

    std::string bindingProblem;
    const LoggerPresence logger = ProbeLogger(&bindingProblem);
    if (!bindingProblem.empty()) log.Note("warning: " + bindingProblem);
    if (logger != LoggerPresence::Absent) {
        CloseLoggerHandle();
        log.Note(std::string("decision: a data logger is plugged in") +
                 (logger == LoggerPresence::HeldElsewhere ? " and another program uses it" : "") +
                 "; unplug it, then start the installation again" + kUnchanged);
        code = ExitLoggerPluggedIn;
        return true;
    }

    // The run removes the earlier driver before it reaches the package: an
    // incomplete package must not leave the computer without any driver.
    app.SetupPaths();
    const std::string inf = InstallInfPath(app, run);
    if (::GetFileAttributesA(inf.c_str()) == INVALID_FILE_ATTRIBUTES) {
        log.Note("the installation failed in step: checking the driver package: " + inf +
                 " is not there (start Korvel.exe by its full path, beside its driver package)" + kUnchanged);
        code = ExitInstallFailed;
        return true;
    }

    if (!CreateInstanceGuard()) {
        log.Note(std::string("decision: another Korvel is running; start the installation again later") + kUnchanged);
        code = ExitAlreadyRunning;
        return true;
    }
    return false;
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
        return ExitInstallFailed;
    }
    // The install request is the engine's last: its restart answer is still there.
    if (g_bRebootRequired) {
        log.Note("the driver is installed; Windows asked for a restart");
        return ExitRestartRequired;
    }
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
    OpenLog(log, silent, problem);
    CScopedLogWriter writer(&log);
    WriteHeader(log, problem);

    const int code = DecideAndRun(*this, log, silent);
    log.Note("exit code " + std::to_string(code) + ": " + ExitMeaning(code));
    return code;
}
