#pragma once
// The narrow seam where the program meets Windows: the calls whose failures or
// answers no test machine can produce for real (a refused version query, a
// filtered token, a busy device) or whose pauses and boxes a test must control.
// Every pointer starts as the real Windows function; only tests replace them.
#include <windows.h>
#include <winsvc.h>

struct WinSeam {
    decltype(&::MessageBoxA) MessageBoxA;
    decltype(&::Sleep) Sleep;
    decltype(&::GetVersionExA) GetVersionExA;
    decltype(&::GetProcAddress) GetProcAddress;
    decltype(&::GetSystemInfo) GetSystemInfo;
    decltype(&::OpenProcessToken) OpenProcessToken;
    decltype(&::GetTokenInformation) GetTokenInformation;
    decltype(&::LookupAccountSidA) LookupAccountSidA;
    decltype(&::CreateFileA) CreateFileA;
    decltype(&::DeviceIoControl) DeviceIoControl;
    decltype(&::LoadLibraryExA) LoadLibraryExA;
    decltype(&::FreeLibrary) FreeLibrary;
    decltype(&::OpenSCManagerA) OpenSCManagerA;
    decltype(&::OpenServiceA) OpenServiceA;
    decltype(&::CreateServiceA) CreateServiceA;
    decltype(&::DeleteService) DeleteService;
    decltype(&::StartServiceA) StartServiceA;
    decltype(&::ControlService) ControlService;
    decltype(&::CloseServiceHandle) CloseServiceHandle;
    decltype(&::GetSystemDefaultLCID) GetSystemDefaultLCID;
    decltype(&::GetCommandLineA) GetCommandLineA;
    decltype(&::GetModuleFileNameA) GetModuleFileNameA;
};

extern WinSeam g_Win;
// The real functions, for tests that restore or forward to them.
const WinSeam& RealWin();
