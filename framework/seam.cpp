#include "framework/seam.h"

namespace {
// An entry of kernel32 that older Windows lack, null there.
template <class Fn>
Fn Kernel32Entry(const char* name)
{
    FARPROC entry = ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), name);
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(entry));
}

BOOL WINAPI BoundIsWow64Process(HANDLE process, PBOOL wow64)
{
    *wow64 = FALSE;
    const auto entry = Kernel32Entry<IsWow64ProcessFn>("IsWow64Process");
    if (!entry) return TRUE;
    return entry(process, wow64);
}

BOOL WINAPI BoundWow64DisableFsRedirection(PVOID* oldValue)
{
    const auto entry = Kernel32Entry<Wow64DisableFsRedirectionFn>("Wow64DisableWow64FsRedirection");
    if (entry) return entry(oldValue);
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
}

BOOL WINAPI BoundWow64RevertFsRedirection(PVOID oldValue)
{
    const auto entry = Kernel32Entry<Wow64RevertFsRedirectionFn>("Wow64RevertWow64FsRedirection");
    if (entry) return entry(oldValue);
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
}
BOOL WINAPI BoundGetKernelObjectSecurity(HANDLE object, SECURITY_INFORMATION wanted,
                                         PSECURITY_DESCRIPTOR descriptor, DWORD size, LPDWORD needed)
{
    const FARPROC entry = ::GetProcAddress(::GetModuleHandleA("advapi32.dll"), "GetKernelObjectSecurity");
    if (entry)
        return reinterpret_cast<GetKernelObjectSecurityFn>(reinterpret_cast<void*>(entry))(object, wanted, descriptor,
                                                                                           size, needed);
    *needed = 0;
    ::SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}
}  // namespace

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
        ::CreateEventA,
        ::FindFirstFileA,
        ::FindNextFileA,
        ::CreateDirectoryA,
        BoundGetKernelObjectSecurity,
        ::MoveFileExA,
        BoundIsWow64Process,
        BoundWow64DisableFsRedirection,
        BoundWow64RevertFsRedirection,
    };
    return s_real;
}

// Initialised before WinMain, but the constructor of a global in another source file may run
// earlier and find null pointers here.
WinSeam g_Win = RealWin();
