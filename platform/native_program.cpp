#include "platform/native_program.h"
#include <windows.h>
#include "framework/seam.h"
#include "platform/process_kind.h"

const char kNativeProgramName[] = "Korvel64.exe";

namespace {

// Declared here from their real prototypes: the headers offer neither to a
// program built for Windows 98.
using IsWow64Process2Fn = BOOL(WINAPI*)(HANDLE process, USHORT* processMachine, USHORT* nativeMachine);
using NativeSystemInfoFn = void(WINAPI*)(LPSYSTEM_INFO);
const USHORT kMachineAmd64 = 0x8664;  // IMAGE_FILE_MACHINE_AMD64

template <class Fn>
Fn Kernel32Entry(const char* name)
{
    FARPROC entry = g_Win.GetProcAddress(::GetModuleHandleA("kernel32.dll"), name);
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(entry));
}

// Whether Windows runs on an x64 processor. Windows 10 and later name the
// native machine (IsWow64Process2); there an x86 program on ARM64 Windows may
// be shown an emulated processor by GetNativeSystemInfo. Earlier Windows
// exist for x64 and x86 only, where GetNativeSystemInfo answers.
bool WindowsRunsOnX64()
{
    if (const auto machines = Kernel32Entry<IsWow64Process2Fn>("IsWow64Process2")) {
        USHORT process = 0;
        USHORT native = 0;
        if (machines(::GetCurrentProcess(), &process, &native)) return native == kMachineAmd64;
    }
    const auto nativeInfo = Kernel32Entry<NativeSystemInfoFn>("GetNativeSystemInfo");
    if (!nativeInfo) return false;
    SYSTEM_INFO info = {};
    nativeInfo(&info);
    return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
}

}  // namespace

bool HandsOverToNativeProgram()
{
    return RunsUnderWow64() && WindowsRunsOnX64();
}

std::string NativeProgramBeside(const std::string& programFile)
{
    const size_t slash = programFile.find_last_of("\\/");
    if (slash == std::string::npos) return std::string();
    const std::string native = programFile.substr(0, slash + 1) + kNativeProgramName;
    const DWORD attributes = ::GetFileAttributesA(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::string();
    return native;
}
