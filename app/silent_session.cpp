/*
 * Opens the log of an unattended run, writes its header and makes the checks that can stop the run
 * before anything changes. A check returns false to let the run go on; on true it has logged its
 * decision, ended with kUnchanged, and set the exit code, so the caller only has to return. The
 * log, the application object and the run are passed in by the caller. The log has to be opened
 * first, since the header and the decisions go into it.
 */
#include "app/silent_session.h"
#include <windows.h>
#include <cstdio>
#include "app/instance_guard.h"
#include "app/korvel_app.h"
#include "framework/program_version.h"
#include "app/silent_exit_codes.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/platform_texts.h"
#include "framework/app.h"
#include "framework/seam.h"
#include "framework/system_text.h"
#include "install/install_procedures.h"
#include "install/package_choice.h"
#include "platform/platform.h"

const char kUnchanged[] = "; nothing was changed";

namespace {

std::string Now()
{
    SYSTEMTIME t;
    ::GetLocalTime(&t);
    // The stamp takes 19 characters and its NUL; snprintf would cut a longer one rather than
    // overrun.
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond);
    return text;
}

}  // namespace

void OpenSilentLog(CSilentLog& log, const std::string& namedPath, std::string& problem)
{
    // A log that cannot be opened leaves the run without a log rather than
    // without its work.
    if (!namedPath.empty()) {
        if (log.Open(namedPath)) return;
        // Path and fault are read before the next Open tries another file. If the default log then
        // opens, the header says "the log file ... cannot be opened (...); this log is written
        // instead".
        problem = "the log file " + log.Path() + " cannot be opened (" + log.OpenFault() + "); ";
    }
    if (log.Open(DefaultSilentLogPath())) {
        // An empty problem means the default log was the one wanted, so there is nothing to
        // explain.
        if (!problem.empty()) problem += "this log is written instead";
        return;
    }
    // The default log's name is known to every account that may create files
    // in the temporary folder: one made there first, or a link, or a folder
    // of that name, is left alone and a new file is written beside it.
    problem += "the log file " + log.Path() + " cannot be opened (" + log.OpenFault() + "); ";
    // After ten failed names the function returns with no log open, and the run goes on.
    for (int tries = 0; tries < 10; ++tries) {
        if (log.OpenNew(UniqueSilentLogPath())) {
            problem += "this log is written instead";
            return;
        }
    }
}

void WriteSilentHeader(CSilentLog& log, const std::string& title, const std::string& problem)
{
    log.Note("==================================================================");
    log.Note(title + ", started " + Now());
    log.Note("program: " + KvAppName() + ".exe, version " + ProgramVersion());
    // GetWindowsName needs the flag; the header prints the name whatever the flag says.
    bool known = false;
    log.Note("Windows: " + GetWindowsName(known) + ", " + ChosenPackage().windowsWords);
    log.Note(std::string("command line: ") + g_Win.GetCommandLineA());
    log.Note("log file: " + log.Path());
    if (!problem.empty()) log.Note(problem);
}

const char* SilentExitMeaning(int code, bool removal)
{
    switch (code) {
    case ExitInstalled: return removal ? "removed" : "installed";
    case ExitRestartRequired:
        return removal ? "removed; Windows must be restarted to complete the removal"
                       : "installed; Windows must be restarted to complete the installation";
    case ExitLoggerPluggedIn: return "a data logger is plugged in";
    case ExitBadSwitch: return "the command line is not understood";
    case ExitNotAdministrator: return "not run as an administrator";
    case ExitWindowsNotSupported: return "this Windows is not supported";
    case ExitInstallFailed: return removal ? "the removal failed" : "the installation failed";
    case ExitAlreadyRunning: return "another Korvel is running";
    default: return "";
    }
}

bool RefusedByWindows(CKorvelApp& app, CSilentLog& log, CInstallProcedures& run, int& code)
{
    if (app.m_nWinClass == WinClassNT5 || app.m_nWinClass == WinClassNT6) return false;
    // The line the main panel would show in its pane.
    run.AppendProgress(GetMessageText(app.m_nWinClass == WinClassOther ? MsgUnknownSystem : MsgOldSystem));
    // The progress text above follows the current language; the decision stays in English.
    log.Note(std::string("decision: the driver installs on Windows 2000, XP, Vista, 7, 8, 8.1, 10 and 11 only") + kUnchanged);
    code = ExitWindowsNotSupported;
    return true;
}

bool RefusedByRights(CKorvelApp& app, CSilentLog& log, const char* action, int& code)
{
    // Every step needs the rights, on every Windows it runs on.
    app.m_nAdminState = IsUserAdmin() ? 1 : 0;
    // The answer is kept in m_nAdminState as 1 or 0, and the decision is made from that stored
    // value.
    if (app.m_nAdminState != 0) return false;
    log.Note(std::string("decision: this account is not an administrator; start the ") + action +
             " as an administrator or as the system account" + kUnchanged);
    code = ExitNotAdministrator;
    return true;
}

bool RefusedByLogger(CSilentLog& log, const char* action, int& code)
{
    std::string bindingProblem;
    const LoggerPresence logger = ProbeLogger(&bindingProblem);
    // A binding problem is only a warning: the presence alone decides.
    if (!bindingProblem.empty()) log.Note("warning: " + bindingProblem);
    // Every value but Absent refuses the run, a logger held by another program included.
    if (logger == LoggerPresence::Absent) return false;
    CloseLoggerHandle();
    log.Note(std::string("decision: a data logger is plugged in") +
             (logger == LoggerPresence::HeldElsewhere ? " and another program uses it" : "") +
             "; unplug it, then start the " + action + " again" + kUnchanged);
    code = ExitLoggerPluggedIn;
    return true;
}

bool RefusedByGuard(CSilentLog& log, const char* action, int& code)
{
    // The guard is taken here, not just looked up, and this check does not release it on success.
    if (CreateInstanceGuard()) return false;
    log.Note(std::string("decision: another Korvel is running; start the ") + action + " again later" + kUnchanged);
    code = ExitAlreadyRunning;
    return true;
}

bool RefusedByProcessor(CSilentLog& log, CInstallProcedures& run, int& code)
{
    if (ChosenPackage().Fits()) return false;
    // The lines the main panel would show in its pane.
    run.AppendProgress(GetPlatformText(TxtNoPackageForProcessor));
    log.Note(std::string("decision: this PC has an ARM64 processor; neither driver of the package (32-bit, x64) "
                         "can load on it") + kUnchanged);
    // Shares its code with RefusedByWindows; the decision line in the log tells the two apart.
    code = ExitWindowsNotSupported;
    return true;
}
