#include <cstdio>
#include <ctime>
#include "install/install_procedures.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/system_text.h"
#include "platform/log_sink.h"

namespace {

// The fixed 25-character time text, "Mon Feb 14 09:05:07 2011\n", in local
// time; written out here so that no C library locale can change it.
std::string TimeText(std::time_t when)
{
    static const char kDays[7][4] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static const char kMonths[12][4] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const std::tm* t = std::localtime(&when);
    if (!t) return "\n";
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d\n", kDays[t->tm_wday % 7], kMonths[t->tm_mon % 12],
                  t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec, t->tm_year + 1900);
    return text;
}

} // namespace

void CInstallProcedures::AppendProgress(std::string text)
{
    ShowProgress(text);

    char line[1000];
    std::snprintf(line, sizeof line, "     %s", text.c_str());
    char* out = line;
    for (const char* in = line; *in; ++in)
        if (*in != '\r') *out++ = *in;
    *out = '\0';
    WriteLog(line);
}

void CInstallProcedures::LogStartHeader(std::time_t startTime)
{
    std::snprintf(m_szLogPath, sizeof m_szLogPath, "%s\\%s", m_strAppDir.c_str(), m_strLogName.c_str());
    g_pszLogPath = m_szLogPath;

    char line[512];
    std::snprintf(line, sizeof line, "\r\n\r\n\r\n#########   USB  DRIVER  log from %s\r\n", TimeText(startTime).c_str());
    WriteLog(line);
    std::snprintf(line, sizeof line, "Detected Operating System: %s\n", m_strWinName.c_str());
    WriteLog(line);
    std::snprintf(line, sizeof line, "Windows Directory: %s\n", m_szWindowsDir);
    WriteLog(line);
}

void CInstallProcedures::ReportOutcome(const std::string& line, bool done, DWORD error)
{
    if (done) {
        AppendProgress(line);
    } else {
        std::string reason = SystemErrorText(error);
        if (!reason.empty())
            AppendProgress(line + "\r\n" + "     " + reason);
        else
            AppendProgress(GetMessageText(MsgUnknownError));
    }
    AppendProgress("\r\n");
}
