#include "platform/platform.h"
#include <windows.h>
#include "platform/platform_answers.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/seam.h"

namespace {

// The process-wide answers; they live until the process ends.
PlatformAnswers g_answers;

struct WindowsName {
    int code;
    const char* name;
};

const WindowsName kNames[] = {
    { WinCode98, "Windows 98" },
    { WinCodeMe, "Windows Me" },
    { WinCodeNT4, "Windows NT 4" },
    { WinCodeOtherNT, "Windows 2000 - XP" },
    { WinCode2000, "Windows 2000" },
    { WinCodeXP, "Windows XP" },
    { WinCodeVista, "Windows VISTA" },
    { WinCode7, "Windows 7" },
    { WinCode8, "Windows 8" },
    { WinCode81, "Windows 8.1" },
    { WinCode10, "Windows 10" },
    { WinCode11, "Windows 11" },
};

// Windows 11 kept version 10.0; only its build number tells it from 10.
const DWORD kFirstBuildOf11 = 22000;


// Server editions share their client's version numbers, and so its code.
int NtCode(DWORD major, DWORD minor, DWORD build)
{
    if (major <= 4) return WinCodeNT4;
    if (major == 5) return minor == 0 ? WinCode2000 : minor == 1 ? WinCodeXP : WinCodeOtherNT;
    if (major == 6) {
        switch (minor) {
        case 0: return WinCodeVista;
        case 1: return WinCode7;
        case 2: return WinCode8;
        case 3: return WinCode81;
        default: return WinCodeOtherNT;
        }
    }
    if (major == 10 && minor == 0) return build >= kFirstBuildOf11 ? WinCode11 : WinCode10;
    return WinCodeOtherNT;
}

int Win9xCode(DWORD major, DWORD minor)
{
    if (major < 4 || (major == 4 && minor == 0)) return WinCode95;
    if (minor == 10) return WinCode98;
    if (minor == 90) return WinCodeMe;
    return WinCodeOther9x;
}

}  // namespace

int GetWindowsCode()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!g_Win.GetVersionExA(&info)) return WinCodeNoAnswer;
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32_NT:
        return NtCode(info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber);
    case VER_PLATFORM_WIN32_WINDOWS:
        return Win9xCode(info.dwMajorVersion, info.dwMinorVersion);
    default:
        return WinCodeNoAnswer;
    }
}

BYTE WindowsClassOf(int code)
{
    switch (code) {
    case WinCode98:
    case WinCodeMe:
        return WinClass9x;
    case WinCode2000:
    case WinCodeXP:
        return WinClassNT5;
    case WinCodeVista:
    case WinCode7:
    case WinCode8:
    case WinCode81:
    case WinCode10:
    case WinCode11:
        return WinClassNT6;
    default:
        return WinClassOther;
    }
}

std::string GetWindowsName(bool& known)
{
    const int code = GetWindowsCode();
    // Set before the search, so the return from inside the loop leaves it true.
    known = true;
    for (const WindowsName& n : kNames)
        if (n.code == code) return n.name;
    known = false;
    return GetMessageText(MsgUnknownWindows);
}

bool Is64BitWindows() { return g_answers.Is64BitWindows(); }
bool IsUserAdmin() { return g_answers.IsUserAdmin(); }
bool IsLoggerConnected() { return g_answers.IsLoggerConnected(); }
LoggerPresence ProbeLogger(std::string* bindingProblem) { return g_answers.ProbeLogger(bindingProblem); }
void CloseLoggerHandle() { g_answers.CloseLoggerHandle(); }
