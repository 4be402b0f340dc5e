/*
 * Reduces the version Windows reports to a small code, and looks up a display name for that code.
 * The other questions, on bitness, rights and the logger, go to one shared PlatformAnswers object,
 * so CloseLoggerHandle acts on the same object that IsLoggerConnected asked.
 */
#include "app/platform.h"
#include <windows.h>
#include "app/platform_answers.h"
#include "catalogue/catalogue.h"
#include "framework/seam.h"

namespace {

// The process-wide answers; they live until the process ends.
PlatformAnswers g_answers;

struct WindowsName {
    int code;
    const char* name;
};

const WindowsName kNames[] = {
    { 3, "Windows 98" },
    { 4, "Windows Me" },
    { 5, "Windows NT 4" },
    { 6, "Windows 2000 - XP" },
    { 7, "Windows 2000" },
    { 8, "Windows XP" },
    { 13, "Windows VISTA" },
    { 14, "Windows 7" },
};

const unsigned short kMsgUnknownWindows = 140;

int NtCode(DWORD major, DWORD minor)
{
    if (major <= 4) return 5;
    // 5.1 gives 8, while 5.2 gives 6, the code that later versions without one of their own share.
    if (major == 5) return minor == 0 ? 7 : minor == 1 ? 8 : 6;
    if (major == 6) return minor == 0 ? 13 : minor == 1 ? 14 : 6;
    return 6;
}

int Win9xCode(DWORD major, DWORD minor)
{
    // 4.0 gives 2, 4.10 gives 3 and 4.90 gives 4; another minor version gives 0.
    if (major < 4 || (major == 4 && minor == 0)) return 2;
    if (minor == 10) return 3;
    if (minor == 90) return 4;
    return 0;
}

}  // namespace

int GetWindowsCode()
{
    OSVERSIONINFOA info = {};
    // GetVersionExA fails unless the size is set first.
    info.dwOSVersionInfoSize = sizeof info;
    if (!g_Win.GetVersionExA(&info)) return 1;
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32_NT:
        return NtCode(info.dwMajorVersion, info.dwMinorVersion);
    case VER_PLATFORM_WIN32_WINDOWS:
        return Win9xCode(info.dwMajorVersion, info.dwMinorVersion);
    default:
        return 1;
    }
}

std::string GetWindowsName(bool& known)
{
    const int code = GetWindowsCode();
    known = true;
    for (const WindowsName& n : kNames)
        if (n.code == code) return n.name;
    // Codes 0, 1 and 2 have no row in kNames and end here.
    known = false;
    return GetMessageText(kMsgUnknownWindows);
}

bool Is64BitWindows() { return g_answers.Is64BitWindows(); }
bool IsUserAdmin() { return g_answers.IsUserAdmin(); }
bool IsLoggerConnected() { return g_answers.IsLoggerConnected(); }
void CloseLoggerHandle() { g_answers.CloseLoggerHandle(); }
