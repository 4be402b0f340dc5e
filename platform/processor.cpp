#include "platform/processor.h"
#include <windows.h>
#include "framework/seam.h"

namespace {

// Bound by name: Windows before 10 1709 has no IsWow64Process2, Windows
// before XP no GetNativeSystemInfo.
using IsWow64Process2Fn = BOOL(WINAPI*)(HANDLE process, USHORT* processMachine, USHORT* nativeMachine);
using NativeSystemInfoFn = void(WINAPI*)(LPSYSTEM_INFO);

const USHORT kMachineArm64 = 0xAA64;  // IMAGE_FILE_MACHINE_ARM64
const WORD kArchitectureArm64 = 12;   // PROCESSOR_ARCHITECTURE_ARM64

template <typename Fn>
Fn KernelEntry(const char* name)
{
    FARPROC entry = g_Win.GetProcAddress(::GetModuleHandleA("kernel32.dll"), name);
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(entry));
}

NativeProcessor OfMachine(USHORT machine)
{
    switch (machine) {
    case IMAGE_FILE_MACHINE_I386: return NativeProcessor::X86;
    case IMAGE_FILE_MACHINE_AMD64: return NativeProcessor::Amd64;
    case kMachineArm64: return NativeProcessor::Arm64;
    default: return NativeProcessor::Other;
    }
}

NativeProcessor OfArchitecture(WORD architecture)
{
    switch (architecture) {
    case PROCESSOR_ARCHITECTURE_INTEL: return NativeProcessor::X86;
    case PROCESSOR_ARCHITECTURE_AMD64: return NativeProcessor::Amd64;
    case kArchitectureArm64: return NativeProcessor::Arm64;
    default: return NativeProcessor::Other;
    }
}

}  // namespace

NativeProcessor GetNativeProcessor()
{
    // An x64 program emulated on ARM64 is told AMD64 by GetNativeSystemInfo;
    // this answer names the machine itself.
    if (const IsWow64Process2Fn machines = KernelEntry<IsWow64Process2Fn>("IsWow64Process2")) {
        USHORT process = 0;
        USHORT native = 0;
        if (machines(::GetCurrentProcess(), &process, &native)) return OfMachine(native);
    }
    SYSTEM_INFO info = {};
    if (const NativeSystemInfoFn nativeInfo = KernelEntry<NativeSystemInfoFn>("GetNativeSystemInfo"))
        nativeInfo(&info);
    else
        g_Win.GetSystemInfo(&info);
    return OfArchitecture(info.wProcessorArchitecture);
}
