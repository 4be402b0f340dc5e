// The Windows calls that every fuzzed file may reach, answered on the host:
// a per-thread last error, handles that close without effect, ASCII upper case.
#include <windows.h>
#include <cctype>

namespace {
thread_local DWORD g_lastError = 0;
}

DWORD GetLastError() { return g_lastError; }
void SetLastError(DWORD error) { g_lastError = error; }
BOOL CloseHandle(HANDLE) { return TRUE; }
BOOL FindClose(HANDLE) { return TRUE; }
LONG RegCloseKey(HKEY) { return ERROR_SUCCESS; }
BOOL FreeLibrary(HMODULE) { return TRUE; }
BOOL DeleteObject(HGDIOBJ) { return TRUE; }

DWORD CharUpperBuffA(LPSTR text, DWORD length)
{
    for (DWORD i = 0; i < length; ++i) text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    return length;
}
