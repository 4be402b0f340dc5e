// The processor answer and the build of the driver package it leads to, for
// machines Wine cannot be: Windows on ARM with an emulated x86 or x64
// program, Windows before the machine question, and the older answers.
#include <gtest/gtest.h>
#include <cstring>
#include "platform/package_kind.h"
#include "platform/processor.h"
#include "support/seam_guard.h"

namespace {

struct SystemAnswers {
    bool machineFound;    // IsWow64Process2 exists (Windows 10 1709 and later)
    BOOL machineOk;
    USHORT nativeMachine;
    bool nativeInfoFound; // GetNativeSystemInfo exists (XP and later)
    WORD nativeArch;
    WORD plainArch;
};

SystemAnswers g_answers;
HANDLE g_askedProcess;

BOOL WINAPI FakeMachines(HANDLE process, USHORT* processMachine, USHORT* nativeMachine)
{
    g_askedProcess = process;
    if (!g_answers.machineOk) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *processMachine = IMAGE_FILE_MACHINE_I386;
    *nativeMachine = g_answers.nativeMachine;
    return TRUE;
}

void WINAPI FakeNativeInfo(LPSYSTEM_INFO info)
{
    std::memset(info, 0, sizeof *info);
    info->wProcessorArchitecture = g_answers.nativeArch;
}

void WINAPI FakePlainInfo(LPSYSTEM_INFO info)
{
    std::memset(info, 0, sizeof *info);
    info->wProcessorArchitecture = g_answers.plainArch;
}

FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name)
{
    if (HIWORD(name) != 0 && module == ::GetModuleHandleA("kernel32.dll")) {
        if (std::strcmp(name, "IsWow64Process2") == 0)
            return g_answers.machineFound ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FakeMachines)) : nullptr;
        if (std::strcmp(name, "GetNativeSystemInfo") == 0)
            return g_answers.nativeInfoFound ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FakeNativeInfo))
                                             : nullptr;
    }
    return RealWin().GetProcAddress(module, name);
}

const WORD kIntel = PROCESSOR_ARCHITECTURE_INTEL;
const WORD kAmd64 = PROCESSOR_ARCHITECTURE_AMD64;
const WORD kArm64 = 12;
const USHORT kMachineArm64 = 0xAA64;

TEST(PackageBuildChoice, FollowsTheNativeProcessorThenTheSixtyFourBitAnswer)
{
    struct Case {
        const char* name;
        SystemAnswers answers;
        bool is64;  // the kept 64-bit answer
        NativeProcessor processor;
        PackageKind kind;
    };
    const Case cases[] = {
        { "Windows 98", { false, FALSE, 0, false, 0, kIntel }, false, NativeProcessor::X86, PackageKind::X86 },
        { "Windows XP", { false, FALSE, 0, true, kIntel, kIntel }, false, NativeProcessor::X86, PackageKind::X86 },
        { "Windows 7 x64", { false, FALSE, 0, true, kAmd64, kIntel }, true, NativeProcessor::Amd64,
          PackageKind::Amd64 },
        { "Itanium", { false, FALSE, 0, true, PROCESSOR_ARCHITECTURE_IA64, kIntel }, false, NativeProcessor::Other,
          PackageKind::X86 },
        // A version query that fails keeps the 64-bit answer true.
        { "no version answer", { false, FALSE, 0, true, kIntel, kIntel }, true, NativeProcessor::X86,
          PackageKind::Amd64 },
        { "Windows 10 x64", { true, TRUE, IMAGE_FILE_MACHINE_AMD64, true, kAmd64, kIntel }, true,
          NativeProcessor::Amd64, PackageKind::Amd64 },
        { "Windows 10 32-bit", { true, TRUE, IMAGE_FILE_MACHINE_I386, true, kIntel, kIntel }, false,
          NativeProcessor::X86, PackageKind::X86 },
        // Windows on ARM tells an emulated program the processor it emulates.
        { "Windows 11 on ARM, x86 program", { true, TRUE, kMachineArm64, true, kIntel, kIntel }, false,
          NativeProcessor::Arm64, PackageKind::None },
        { "Windows 11 on ARM, x64 program", { true, TRUE, kMachineArm64, true, kAmd64, kAmd64 }, true,
          NativeProcessor::Arm64, PackageKind::None },
        { "Windows 10 on ARM before the machine question", { false, FALSE, 0, true, kArm64, kIntel }, false,
          NativeProcessor::Arm64, PackageKind::None },
        { "machine question fails", { true, FALSE, 0, true, kArm64, kIntel }, false, NativeProcessor::Arm64,
          PackageKind::None },
    };
    SeamGuard guard;
    g_Win.GetProcAddress = FakeGetProcAddress;
    g_Win.GetSystemInfo = FakePlainInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_answers = c.answers;
        g_askedProcess = nullptr;
        EXPECT_EQ(c.processor, GetNativeProcessor());
        EXPECT_EQ(c.kind, PackageKindFor(GetNativeProcessor(), c.is64));
        if (c.answers.machineFound) {
            EXPECT_EQ(::GetCurrentProcess(), g_askedProcess);
        }
    }
}

TEST(PackageBuildChoice, OnlyTheX64BuildDecoratesTheModelsSection)
{
    EXPECT_STREQ("", ModelsSectionDecoration(PackageKind::X86));
    EXPECT_STREQ(".NTamd64", ModelsSectionDecoration(PackageKind::Amd64));
    // The engine on ARM reads an INF as it always did.
    EXPECT_STREQ("", ModelsSectionDecoration(PackageKind::None));
}

}  // namespace
