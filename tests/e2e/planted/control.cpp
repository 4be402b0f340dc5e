// The control of the planted-library tests: a program that imports each
// library they plant, as Korvel.exe did before it bound them at run time.
// Started beside a planted library that Wine is told to prefer, it must load
// that library (its marker appears) and still work through it: the exit code
// is 0 when every call below answered as the real library does.
#include <windows.h>
#include <commctrl.h>
#include <dwmapi.h>
// The header declares the driver update only for Windows 2000 and later.
#pragma push_macro("WINVER")
#undef WINVER
#define WINVER 0x0500
#include <newdev.h>
#pragma pop_macro("WINVER")
#include <setupapi.h>
#include <uxtheme.h>

int main()
{
    int failures = 0;
    HDEVINFO devices = ::SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
    if (devices == INVALID_HANDLE_VALUE) ++failures;
    else if (!::SetupDiDestroyDeviceInfoList(devices)) ++failures;

    INITCOMMONCONTROLSEX controls = { sizeof controls, ICC_WIN95_CLASSES };
    if (!::InitCommonControlsEx(&controls)) ++failures;

    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    DWORD handle = 0;
    // No version resource: the call answers 0 with an error, through the real library.
    ::SetLastError(0);
    if (::GetFileVersionInfoSizeA(self, &handle) == 0 && ::GetLastError() == 0) ++failures;

    ::IsThemeActive();
    BOOL composition = FALSE;
    ::DwmIsCompositionEnabled(&composition);

    // Imported so that the program needs newdev.dll at its start; never called:
    // it would install a driver.
    volatile auto update = &::UpdateDriverForPlugAndPlayDevicesA;
    if (!update) ++failures;
    return failures;
}
