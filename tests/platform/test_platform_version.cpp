// Identity code, name and bitness for versions and answers that Wine cannot give,
// through the seam's version and system-information functions.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "platform/platform.h"
#include "platform/platform_answers.h"
#include "catalogue/catalogue.h"
#include "support/seam_guard.h"

namespace {

struct VersionAnswer {
    bool ok;
    DWORD platform;
    DWORD major;
    DWORD minor;
    bool rejectExtended = false;
    DWORD build = 0;
};

VersionAnswer g_version;
std::vector<DWORD> g_askedSizes;
// Worked out anew at each extended query and false at the start of a test, so true also proves
// that such a query was made.
bool g_extendedZeroed;

BOOL WINAPI FakeGetVersionEx(LPOSVERSIONINFOA info)
{
    const DWORD size = info->dwOSVersionInfoSize;
    g_askedSizes.push_back(size);
    if (size == sizeof(OSVERSIONINFOEXA)) {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(info);
        g_extendedZeroed = true;
        for (DWORD i = sizeof(DWORD); i < size; ++i)
            if (bytes[i] != 0) g_extendedZeroed = false;
    }
    if (!g_version.ok || (g_version.rejectExtended && size != sizeof(OSVERSIONINFOA))) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->dwPlatformId = g_version.platform;
    info->dwMajorVersion = g_version.major;
    info->dwMinorVersion = g_version.minor;
    info->dwBuildNumber = g_version.build;
    return TRUE;
}

// False plays a Windows that lacks GetNativeSystemInfo, where only g_plainArch can give the
// answer.
bool g_nativeFound;
WORD g_nativeArch;
WORD g_plainArch;
HMODULE g_askedModule;

void WINAPI FakeNativeSystemInfo(LPSYSTEM_INFO info)
{
    std::memset(info, 0, sizeof *info);
    info->wProcessorArchitecture = g_nativeArch;
}

void WINAPI FakeSystemInfo(LPSYSTEM_INFO info)
{
    std::memset(info, 0, sizeof *info);
    info->wProcessorArchitecture = g_plainArch;
}

FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name)
{
    // An ordinal in place of a name is ruled out before the string comparison, which would
    // otherwise read from a bad address.
    if (HIWORD(name) != 0 && std::strcmp(name, "GetNativeSystemInfo") == 0) {
        g_askedModule = module;
        // The step through a void pointer keeps compilers from warning about a cast between unlike
        // function types.
        return g_nativeFound ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FakeNativeSystemInfo)) : nullptr;
    }
    return RealWin().GetProcAddress(module, name);
}

LCID WINAPI ItalianLocale() { return 0x0410; }

class PlatformVersion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The starting point is NT 6.1 with two different processor answers, as a 32-bit program
        // meets on 64-bit Windows; a test can thus tell which of the two functions was believed.
        g_version = { true, VER_PLATFORM_WIN32_NT, 6, 1, false };
        g_askedSizes.clear();
        g_extendedZeroed = false;
        g_nativeFound = true;
        g_nativeArch = PROCESSOR_ARCHITECTURE_AMD64;
        g_plainArch = PROCESSOR_ARCHITECTURE_INTEL;
        g_askedModule = nullptr;
        g_Win.GetVersionExA = FakeGetVersionEx;
        g_Win.GetProcAddress = FakeGetProcAddress;
        g_Win.GetSystemInfo = FakeSystemInfo;
        // Chosen again for each test, since one of them switches the language.
        SelectLanguage(true);
    }
    SeamGuard m_guard;
};

TEST_F(PlatformVersion, CodeNameAndClassForEveryVersion)
{
    const DWORD nt = VER_PLATFORM_WIN32_NT;
    const DWORD w9x = VER_PLATFORM_WIN32_WINDOWS;
    struct Case {
        VersionAnswer version;
        int code;
        const char* name;
        bool known;
        BYTE winClass;
    };
    // Server editions answer their client's numbers: 2008 is 6.0, 2012 6.2,
    // 2012 R2 6.3, 2016 to 2022 10.0 below build 22000, 2025 10.0 from it.
    const Case cases[] = {
        { { false, nt, 6, 1 }, 1, "  Unknown", false, WinClassOther },
        { { true, VER_PLATFORM_WIN32s, 3, 10 }, 1, "  Unknown", false, WinClassOther },
        { { true, 3, 5, 0 }, 1, "  Unknown", false, WinClassOther },
        { { true, w9x, 3, 95 }, 2, "  Unknown", false, WinClassOther },
        { { true, w9x, 4, 0, false, 950 }, 2, "  Unknown", false, WinClassOther },
        { { true, w9x, 4, 10, false, 2222 }, 3, "Windows 98", true, WinClass9x },
        { { true, w9x, 4, 90, false, 3000 }, 4, "Windows Me", true, WinClass9x },
        { { true, w9x, 4, 3 }, 0, "  Unknown", false, WinClassOther },
        { { true, w9x, 5, 0 }, 0, "  Unknown", false, WinClassOther },
        { { true, nt, 3, 51 }, 5, "Windows NT 4", true, WinClassOther },
        { { true, nt, 4, 0, false, 1381 }, 5, "Windows NT 4", true, WinClassOther },
        { { true, nt, 5, 0, false, 2195 }, 7, "Windows 2000", true, WinClassNT5 },
        { { true, nt, 5, 1, false, 2600 }, 8, "Windows XP", true, WinClassNT5 },
        { { true, nt, 5, 2, false, 3790 }, 6, "Windows 2000 - XP", true, WinClassOther },
        { { true, nt, 6, 0, false, 6002 }, 13, "Windows VISTA", true, WinClassNT6 },
        { { true, nt, 6, 1, false, 7601 }, 14, "Windows 7", true, WinClassNT6 },
        { { true, nt, 6, 2, false, 9200 }, 15, "Windows 8", true, WinClassNT6 },
        { { true, nt, 6, 3, false, 9600 }, 16, "Windows 8.1", true, WinClassNT6 },
        { { true, nt, 10, 0, false, 10240 }, 17, "Windows 10", true, WinClassNT6 },
        { { true, nt, 10, 0, false, 19045 }, 17, "Windows 10", true, WinClassNT6 },
        { { true, nt, 10, 0, false, 21999 }, 17, "Windows 10", true, WinClassNT6 },
        { { true, nt, 10, 0, false, 22000 }, 18, "Windows 11", true, WinClassNT6 },
        { { true, nt, 10, 0, false, 26100 }, 18, "Windows 11", true, WinClassNT6 },
        // Versions the program does not know keep the code of an unnamed NT.
        { { true, nt, 6, 4, false, 9841 }, 6, "Windows 2000 - XP", true, WinClassOther },
        { { true, nt, 7, 0 }, 6, "Windows 2000 - XP", true, WinClassOther },
        { { true, nt, 10, 1, false, 30000 }, 6, "Windows 2000 - XP", true, WinClassOther },
        { { true, nt, 11, 0, false, 30000 }, 6, "Windows 2000 - XP", true, WinClassOther },
        // A 9x build number as large as 11's means nothing there.
        { { true, w9x, 4, 10, false, 22000 }, 3, "Windows 98", true, WinClass9x },
    };
    for (const Case& c : cases) {
        g_version = c.version;
        SCOPED_TRACE(testing::Message() << "platform " << c.version.platform << " version " << c.version.major << "."
                                        << c.version.minor << " build " << c.version.build << " ok " << c.version.ok);
        g_askedSizes.clear();
        const int code = GetWindowsCode();
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.winClass, WindowsClassOf(code));
        ASSERT_EQ(1u, g_askedSizes.size());
        EXPECT_EQ(148u, g_askedSizes[0]);
        bool known = !c.known;
        EXPECT_EQ(c.name, GetWindowsName(known));
        EXPECT_EQ(c.known, known);
    }
}

TEST_F(PlatformVersion, NameOfAnUnknownVersionFollowsTheCatalogueLanguage)
{
    g_version = { true, VER_PLATFORM_WIN32_WINDOWS, 4, 0 };
    // In place before the language is chosen, so that a choice made from the system's locale does
    // not depend on the machine running the test.
    g_Win.GetSystemDefaultLCID = ItalianLocale;
    SelectLanguage(false);
    bool known = true;
    EXPECT_EQ(GetMessageText(140), GetWindowsName(known));
    // If both languages had the same text, the line above would pass without showing that the
    // language was followed.
    EXPECT_NE("  Unknown", GetMessageText(140));
    EXPECT_FALSE(known);
}

TEST_F(PlatformVersion, SixtyFourBitAnswerFromTheNativeArchitecture)
{
    struct Case {
        bool nativeFound;
        WORD nativeArch;
        WORD plainArch;
        bool is64;
    };
    // The two architectures differ in every row, so the result shows which one was used: the
    // native one where its function is found, even if the plain one says otherwise. In the third
    // row IA64 does not count as 64-bit.
    const Case cases[] = {
        { true, PROCESSOR_ARCHITECTURE_AMD64, PROCESSOR_ARCHITECTURE_INTEL, true },
        { true, PROCESSOR_ARCHITECTURE_INTEL, PROCESSOR_ARCHITECTURE_AMD64, false },
        { true, PROCESSOR_ARCHITECTURE_IA64, PROCESSOR_ARCHITECTURE_INTEL, false },
        { false, PROCESSOR_ARCHITECTURE_AMD64, PROCESSOR_ARCHITECTURE_INTEL, false },
        { false, PROCESSOR_ARCHITECTURE_INTEL, PROCESSOR_ARCHITECTURE_AMD64, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "native found " << c.nativeFound << " native " << c.nativeArch
                                        << " plain " << c.plainArch);
        g_nativeFound = c.nativeFound;
        g_nativeArch = c.nativeArch;
        g_plainArch = c.plainArch;
        g_askedSizes.clear();
        PlatformAnswers answers;
        EXPECT_EQ(c.is64, answers.Is64BitWindows());
        // The extended query succeeded, so the basic one is not needed.
        ASSERT_EQ(1u, g_askedSizes.size());
        EXPECT_EQ(156u, g_askedSizes[0]);
        EXPECT_TRUE(g_extendedZeroed);
        EXPECT_EQ(::GetModuleHandleA("kernel32.dll"), g_askedModule);
    }
}

TEST_F(PlatformVersion, FailedQueryAnswersSixtyFourBitUntilAQuerySucceeds)
{
    PlatformAnswers answers;
    g_nativeArch = PROCESSOR_ARCHITECTURE_INTEL;
    g_version.ok = false;
    // The processor is set to a 32-bit one, so this yes comes from the failure itself and not from
    // the architecture.
    EXPECT_TRUE(answers.Is64BitWindows());
    EXPECT_TRUE(answers.Is64BitWindows());
    // Each time the extended query, then the basic one.
    EXPECT_EQ((std::vector<DWORD>{ 156, 148, 156, 148 }), g_askedSizes);

    // Once a query succeeds the answer is kept, whatever the system says later.
    g_version.ok = true;
    // The same object now changes its answer to no: the earlier yes was not kept, and the first
    // successful query looks at the architecture.
    EXPECT_FALSE(answers.Is64BitWindows());
    g_nativeArch = PROCESSOR_ARCHITECTURE_AMD64;
    g_askedSizes.clear();
    EXPECT_FALSE(answers.Is64BitWindows());
    // No version query at all, although the architecture has changed since; the kept answer is
    // given.
    EXPECT_TRUE(g_askedSizes.empty());
}

TEST_F(PlatformVersion, SystemRejectingTheExtendedQueryAsksTheBasicOne)
{
    const DWORD nt = VER_PLATFORM_WIN32_NT;
    const DWORD w9x = VER_PLATFORM_WIN32_WINDOWS;
    struct Case {
        DWORD platform, major, minor;
        WORD nativeArch;
        bool is64;
        std::vector<DWORD> sizes;  // the structures asked for
    };
    const Case cases[] = {
        // 95, 98 and Me, NT 4 before SP6 and older NT: 32-bit, whatever else the system says.
        { w9x, 4, 0, PROCESSOR_ARCHITECTURE_AMD64, false, { 156, 148 } },
        { w9x, 4, 10, PROCESSOR_ARCHITECTURE_AMD64, false, { 156, 148 } },
        { w9x, 4, 90, PROCESSOR_ARCHITECTURE_AMD64, false, { 156, 148 } },
        { nt, 4, 0, PROCESSOR_ARCHITECTURE_AMD64, false, { 156, 148 } },
        { nt, 3, 51, PROCESSOR_ARCHITECTURE_AMD64, false, { 156, 148 } },
        { VER_PLATFORM_WIN32s, 3, 10, PROCESSOR_ARCHITECTURE_AMD64, false, { 156, 148 } },
        // A later NT that rejects it: the processor architecture answers.
        { nt, 5, 1, PROCESSOR_ARCHITECTURE_INTEL, false, { 156, 148 } },
        { nt, 5, 2, PROCESSOR_ARCHITECTURE_AMD64, true, { 156, 148 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "platform " << c.platform << " version " << c.major << "." << c.minor);
        // The last value makes the fake refuse 156 bytes and accept 148, which gives the two sizes
        // expected in each row.
        g_version = { true, c.platform, c.major, c.minor, true };
        g_nativeArch = c.nativeArch;
        g_askedSizes.clear();
        PlatformAnswers answers;
        EXPECT_EQ(c.is64, answers.Is64BitWindows());
        EXPECT_EQ(c.sizes, g_askedSizes);
        // The answer is kept.
        g_askedSizes.clear();
        // A successful basic query is enough for the answer to be kept, even though the extended
        // one was refused.
        EXPECT_EQ(c.is64, answers.Is64BitWindows());
        EXPECT_TRUE(g_askedSizes.empty());
    }
}

}  // namespace
