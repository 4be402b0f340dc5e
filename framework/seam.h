#pragma once
// The narrow seam where the program meets Windows: the calls whose failures or
// answers no test machine can produce for real (a refused version query, a
// filtered token, a busy device) or whose pauses and boxes a test must control.
// Every pointer starts as the real Windows function; only tests replace them.
// CreateEventA is here for the refusal that Windows without a Global
// namespace (95/98/Me, NT 4) gives a name with a backslash. The folder
// listing, the owner query and CreateDirectoryA are here for what Wine does
// not keep: links (it shows a junction as a plain folder), owners and access
// lists.
#include <windows.h>
#include <winsvc.h>

// IsWow64Process, which Windows before XP SP2 lacks: the real entry answers
// FALSE there, as no program runs under WOW64 on such a Windows.
using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE process, PBOOL wow64);
// Wow64DisableWow64FsRedirection and Wow64RevertWow64FsRedirection, which
// Windows before XP x64 lacks: the real entries then fail with
// ERROR_PROC_NOT_FOUND (no program runs under WOW64 there).
using Wow64DisableFsRedirectionFn = BOOL(WINAPI*)(PVOID* oldValue);
using Wow64RevertFsRedirectionFn = BOOL(WINAPI*)(PVOID oldValue);
// GetKernelObjectSecurity, which 95/98/Me lack: the real entry then fails
// with ERROR_CALL_NOT_IMPLEMENTED (no object has an owner there).
using GetKernelObjectSecurityFn = BOOL(WINAPI*)(HANDLE object, SECURITY_INFORMATION wanted,
                                                PSECURITY_DESCRIPTOR descriptor, DWORD size, LPDWORD needed);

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
    decltype(&::CreateEventA) CreateEventA;
    decltype(&::FindFirstFileA) FindFirstFileA;
    decltype(&::FindNextFileA) FindNextFileA;
    decltype(&::CreateDirectoryA) CreateDirectoryA;
    GetKernelObjectSecurityFn GetKernelObjectSecurity;
    // Scheduling a deletion for the next restart, which Windows can refuse.
    decltype(&::MoveFileExA) MoveFileExA;
    IsWow64ProcessFn IsWow64Process;
    Wow64DisableFsRedirectionFn Wow64DisableWow64FsRedirection;
    Wow64RevertFsRedirectionFn Wow64RevertWow64FsRedirection;
};

extern WinSeam g_Win;
// The real functions, for tests that restore or forward to them.
const WinSeam& RealWin();
