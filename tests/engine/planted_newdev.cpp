// A "newdev.dll" planted beside a program, as an attacker would leave it in a
// downloads folder. It only tells that it was loaded.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) ::SetEnvironmentVariableA("KORVEL_PLANTED_NEWDEV", "loaded");
    return TRUE;
}

extern "C" __declspec(dllexport) BOOL WINAPI UpdateDriverForPlugAndPlayDevicesA(HWND, LPCSTR, LPCSTR, DWORD, PBOOL)
{
    ::SetEnvironmentVariableA("KORVEL_PLANTED_NEWDEV", "called");
    return TRUE;
}
