/*
 * Writes the engine's header, command line and closing status to the log sink. LogCommandLine
 * settles the shared path g_pszLogPath before its first WriteLog.
 */
#include "engine/engine_log.h"
#include <ctime>
#include <string>
#include "engine/ccstring.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "platform/log_sink.h"

namespace {
// The shared log path points here when the engine sets it; it lives for the process.
std::string g_strEngineLogPath;
}

void LogCommandLine(const char* logFile, int argc, char** argv)
{
    // A path that is already set wins, and logFile is then ignored.
    if (!g_pszLogPath || g_pszLogPath[0] == '\0') {
        g_strEngineLogPath = logFile;
        // The shared pointer aims into the string's own buffer, so changing g_strEngineLogPath
        // later could leave it dangling.
        g_pszLogPath = &g_strEngineLogPath[0];
    }
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    CCString line;
    // asctime ends its text with a newline, so the fallback for a null local time is a newline
    // too.
    line.Format("\n----------- Driver Install v. 10.01 -------------\n log from %s\n",
                local ? std::asctime(local) : "\n");
    if (!WriteLog(line.c_str())) ReportError("Cannot open log file %s\n", g_pszLogPath);
    line = "Command line:";
    // Arguments are joined by single spaces without quotes, so one that contains a space looks
    // like two in the log.
    for (int i = 0; i < argc; ++i) {
        line += " ";
        line += argv[i];
    }
    line += "\n";
    WriteLog(line.c_str());
}

void LogStatus(int status)
{
    WriteLog(status == STATUS_REBOOT_REQUIRED ? "STATUS_REBOOT_REQUIRED\n"
             : status == STATUS_FAILURE       ? "STATUS_FAILURE\n"
                                              : "STATUS_SUCCESS\n");
    WriteLog("------------------------\n\n");
}
