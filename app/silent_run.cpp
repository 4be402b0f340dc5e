/*
 * Runs the installation procedures with the log standing in for the panel: progress texts and
 * notes go to the log, and the one question of a run is answered yes in code. Prepare sets the
 * flags, names and shared state that the procedures read, so it belongs before the run starts. The
 * log is held by reference and must outlive the run object.
 */
#include "app/silent_run.h"
#include "install/korvel_state.h"
#include "platform/platform.h"
#include "install/product_files.h"
#include "platform/log_sink.h"

// Never shown: the run only needs the procedures' members.
CSilentRun::CSilentRun(CSilentLog& log) : CInstallProcedures(0), m_log(log) {}

// Clears the global path only while it still equals this run's member, so a path set by another
// owner stays in place.
CSilentRun::~CSilentRun()
{
    // The run's log path goes with it.
    if (g_pszLogPath == m_szLogPath) g_pszLogPath = nullptr;
}

// Resets both result flags and the run-over mark in the shared state, so that no result of an
// earlier run is taken for this one's.
void CSilentRun::Prepare()
{
    m_bInstallOk = FALSE;
    m_bInstallFailed = FALSE;
    State().m_bRunOver = 0;
    m_strLogName = kLogFileName;
    m_strBackslash = "\\";
    // GetWindowsName needs this flag, but the name is used whatever the flag says.
    bool known = false;
    m_strWinName = GetWindowsName(known);
}

void CSilentRun::ShowProgress(const std::string& text)
{
    m_log.WritePane(text);
}

bool CSilentRun::GoOnWithInstallation()
{
    m_log.Note("decision: the earlier driver is removed; the new installation follows "
               "(the question the interactive run asks here is answered Yes)");
    return true;
}

void CSilentRun::InstallationRegistered(const Registration& registration)
{
    // An entry that could not be written leaves the driver installed all the same.
    m_log.Note(registration.registered ? registration.note : "warning: " + registration.note);
}

// The switch has no default, which lets a compiler warn when a new step lacks a text; a value
// outside the enumeration falls through to the last return. The texts are literals, so the caller
// frees nothing.
const char* RunStepText(RunStep step)
{
    switch (step) {
    case RunStep::Preparing: return "preparing the run";
    case RunStep::RemovingEarlierFiles: return "removal of earlier driver files";
    case RunStep::Uninstalling: return "uninstallation of the earlier driver package";
    case RunStep::ClearingSigningPolicy: return "clearing the driver-signing policy";
    case RunStep::Installing: return "installation of the driver package";
    case RunStep::Finished: return "end of the run";
    }
    return "unknown step";
}
