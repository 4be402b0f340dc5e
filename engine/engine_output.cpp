#include "engine/engine_output.h"
#include <windows.h>
#include <cstdio>
#include "framework/seam.h"
#include "framework/system_text.h"
#include "platform/log_sink.h"

char g_szEngineMessage[4096];
bool g_bSilent = false;
CCString g_strEngineError;
// The engine names no application of its own: its error boxes read " Error".
CCString g_strAppName;

namespace {
void FormatMessageBuffer(const char* format, va_list args) KV_PRINTF(1, 0);
void FormatMessageBuffer(const char* format, va_list args)
{
    // Text that does not fit is cut to 4095 characters and a terminating zero.
    std::vsnprintf(g_szEngineMessage, sizeof g_szEngineMessage, format, args);
}

CCString ErrorCaption()
{
    return g_strAppName + " Error";
}

// A box must not change the error that the caller reports next.
class KeepLastError {
public:
    // The code is taken on construction and put back on destruction, so the object must be
    // declared before the first call that could change it.
    KeepLastError() : m_code(::GetLastError()) {}
    ~KeepLastError() { ::SetLastError(m_code); }
    KeepLastError(const KeepLastError&) = delete;
    KeepLastError& operator=(const KeepLastError&) = delete;
private:
    DWORD m_code;
};
}

CCString LastErrorText()
{
    const DWORD code = ::GetLastError();
    CCString text = ErrorText(code);
    // Reading the text must not change what the caller sees as the last error.
    ::SetLastError(code);
    return text;
}

CCString ErrorText(DWORD code)
{
    return CCString(SystemErrorText(code).c_str());
}

CCString GetEngineErrorText()
{
    return g_strEngineError;
}

void AppendEngineError(const char* format, ...)
{
    CCString message;
    va_list args;
    va_start(args, format);
    message.FormatV(format, args);
    va_end(args);
    // The new text is formatted by itself and then joined through "%s%s", so a percent sign in
    // either part is not read as a format.
    g_strEngineError.Format("%s%s", g_strEngineError.c_str(), message.c_str());
}

void ReportError(const char* format, ...)
{
    KeepLastError keep;
    va_list args;
    va_start(args, format);
    FormatMessageBuffer(format, args);
    va_end(args);
    if (g_szEngineMessage[0] == '\0') return;
    // Nobody reads a silent engine's boxes: its errors go to the log instead,
    // so that a failure still says why.
    if (g_bSilent)
        WriteLog(g_szEngineMessage);
    else
        g_Win.MessageBoxA(nullptr, g_szEngineMessage, ErrorCaption().c_str(), MB_OK | MB_ICONERROR);
}

void ShowUsage(const char* format, ...)
{
    // Returns before formatting, so in silent mode the buffer keeps the previous message.
    if (g_bSilent) return;
    KeepLastError keep;
    va_list args;
    va_start(args, format);
    FormatMessageBuffer(format, args);
    va_end(args);
    if (g_szEngineMessage[0] != '\0')
        g_Win.MessageBoxA(nullptr, g_szEngineMessage, ErrorCaption().c_str(), MB_OK | MB_ICONINFORMATION);
}

bool AskRetry(const char* format, ...)
{
    KeepLastError keep;
    va_list args;
    va_start(args, format);
    FormatMessageBuffer(format, args);
    va_end(args);
    // Without a box nobody can choose, and false keeps a caller that loops on retry from looping
    // forever.
    if (g_bSilent || g_szEngineMessage[0] == '\0') return false;
    return g_Win.MessageBoxA(nullptr, g_szEngineMessage, "OSREG Error",
                             MB_RETRYCANCEL | MB_ICONINFORMATION) == IDRETRY;
}
