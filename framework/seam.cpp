#include "framework/seam.h"

const WinSeam& RealWin()
{
    static const WinSeam s_real = {
        ::MessageBoxA, ::Sleep, ::GetVersionExA, ::GetProcAddress, ::GetSystemInfo,
        ::OpenProcessToken, ::GetTokenInformation, ::LookupAccountSidA,
        ::CreateFileA, ::DeviceIoControl,
        ::LoadLibraryExA, ::FreeLibrary,
        ::OpenSCManagerA, ::OpenServiceA, ::CreateServiceA, ::DeleteService, ::StartServiceA,
        ::ControlService, ::CloseServiceHandle,
        ::GetSystemDefaultLCID,
        ::GetCommandLineA,
        ::GetModuleFileNameA,
    };
    return s_real;
}

WinSeam g_Win = RealWin();
