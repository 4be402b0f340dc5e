// Libraries bound at run time: the full system path with the altered search
// order, the start-up's restriction of the library search, and the common
// controls taken by name where the side-by-side store redirects them and by
// full path where there is none. Windows versions and missing entries come
// through the seam; the loads go to Wine's real libraries.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>
#include "framework/common_controls.h"
#include "framework/system_library.h"
#include "support/seam_guard.h"
#include "support/system_paths.h"

namespace {

struct Load {
    std::string name;
    DWORD flags;
    bool operator==(const Load& o) const { return Lower(name) == Lower(o.name) && flags == o.flags; }
};
void PrintTo(const Load& l, std::ostream* os) { *os << l.name << " flags " << l.flags; }

std::vector<Load> g_loads;
bool g_refuseLoads;
std::vector<std::string> g_lookups;
std::vector<std::string> g_missing;   // entries the lookup does not find
std::vector<std::string> g_calls;     // what the stand-ins were called with

// The load is recorded before it can be refused, so a failed attempt counts too. A refusal sets
// the error code a real missing module would give.
HMODULE WINAPI RecordingLoad(LPCSTR name, HANDLE file, DWORD flags)
{
    g_loads.push_back({ name, flags });
    if (g_refuseLoads) {
        ::SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Goes to the real table because g_Win.LoadLibraryExA points at this very function and would
    // call itself without end.
    return RealWin().LoadLibraryExA(name, file, flags);
}

BOOL WINAPI StandInSetDefault(DWORD flags)
{
    g_calls.push_back("SetDefaultDllDirectories " + std::to_string(flags));
    return TRUE;
}
BOOL WINAPI StandInSetDirectory(LPCSTR path)
{
    g_calls.push_back(std::string("SetDllDirectoryA \"") + path + "\"");
    return TRUE;
}
BOOL WINAPI StandInInitEx(const INITCOMMONCONTROLSEX* controls)
{
    g_calls.push_back("InitCommonControlsEx " + std::to_string(controls->dwSize) + " " +
                      std::to_string(controls->dwICC));
    return TRUE;
}
void WINAPI StandInInit()
{
    g_calls.push_back("InitCommonControls");
}

template <class F>
FARPROC AsProc(F f)
{
    // Passing through void (*)() lets unlike function types be cast without a compiler warning.
    // The result must be cast back to the true type before it is called.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

FARPROC WINAPI StandInLookup(HMODULE module, LPCSTR name)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, MAX_PATH);
    std::string file = Lower(path);
    // Without a backslash find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // kept.
    file = file.substr(file.find_last_of('\\') + 1);
    g_lookups.push_back(file + "!" + name);
    if (std::find(g_missing.begin(), g_missing.end(), name) != g_missing.end()) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    const std::string entry = name;
    if (entry == "SetDefaultDllDirectories") return AsProc(StandInSetDefault);
    if (entry == "SetDllDirectoryA") return AsProc(StandInSetDirectory);
    if (entry == "InitCommonControlsEx") return AsProc(StandInInitEx);
    if (entry == "InitCommonControls") return AsProc(StandInInit);
    return RealWin().GetProcAddress(module, name);
}

OSVERSIONINFOA g_version;
BOOL WINAPI FakeVersion(LPOSVERSIONINFOA info)
{
    // Only the three fields that tell Windows versions apart are filled in; the rest of the
    // caller's structure keeps its values.
    info->dwPlatformId = g_version.dwPlatformId;
    info->dwMajorVersion = g_version.dwMajorVersion;
    info->dwMinorVersion = g_version.dwMinorVersion;
    return TRUE;
}
// Fails without touching the structure, so a caller that ignored the result would read whatever it
// had put there.
BOOL WINAPI NoVersion(LPOSVERSIONINFOA)
{
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

class RunTimeLibraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_loads.clear();
        g_refuseLoads = false;
        g_lookups.clear();
        g_missing.clear();
        g_calls.clear();
        g_Win.LoadLibraryExA = RecordingLoad;
        g_Win.GetProcAddress = StandInLookup;
    }
    SeamGuard m_guard;
};

TEST_F(RunTimeLibraries, SystemLibrariesComeByFullPathWithTheirImportsFromTheSystemFolder)
{
    const HMODULE module = LoadSystemLibrary("version.dll");
    ASSERT_NE(nullptr, module);
    EXPECT_EQ((std::vector<Load>{ Load{ SystemFolder() + "\\version.dll", LOAD_WITH_ALTERED_SEARCH_PATH } }), g_loads);
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, MAX_PATH);
    EXPECT_EQ(Lower(SystemFolder() + "\\version.dll"), Lower(path));
    ::FreeLibrary(module);

    // The same load is now refused. The error code is cleared first, so the value checked below
    // must come from the refused load and must survive the return from LoadSystemLibrary.
    g_refuseLoads = true;
    ::SetLastError(0);
    EXPECT_EQ(nullptr, LoadSystemLibrary("version.dll"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), ::GetLastError()) << "the loader's reason stays";
}

TEST_F(RunTimeLibraries, StartUpRestrictsTheSearchWhereWindowsOffersIt)
{
    struct Case {
        const char* windows;
        std::vector<std::string> missing;
        std::vector<std::string> calls;
    };
    // Each row hides the entries that its Windows versions lack. Losing the first must not stop
    // the second from being called, and losing both leaves no call at all.
    const Case cases[] = {
        { "8 and later", {}, { "SetDefaultDllDirectories 2048", "SetDllDirectoryA \"\"" } },
        { "XP SP1 to 7", { "SetDefaultDllDirectories" }, { "SetDllDirectoryA \"\"" } },
        { "98, NT 4, 2000", { "SetDefaultDllDirectories", "SetDllDirectoryA" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        g_missing = c.missing;
        g_lookups.clear();
        g_calls.clear();
        RestrictLibrarySearch();
        EXPECT_EQ(c.calls, g_calls);
        // Both entries are looked up in every case, even when the first one is missing.
        EXPECT_EQ((std::vector<std::string>{ "kernel32.dll!SetDefaultDllDirectories", "kernel32.dll!SetDllDirectoryA" }),
                  g_lookups) << "looked up by name in kernel32";
        EXPECT_TRUE(g_loads.empty());
    }
}

TEST_F(RunTimeLibraries, CommonControlsByNameWhereTheStoreRedirectsThemByFullPathElsewhere)
{
    struct Case {
        const char* windows;
        DWORD platform, major, minor;
        bool byName;
    };
    // The rows for 2000 (5.0) and XP (5.1) stand on either side of the limit. The row for 10
    // (10.0) would fail a test that compared the minor number alone, and Me (4.90) one that
    // ignored the major number.
    const Case cases[] = {
        { "95", VER_PLATFORM_WIN32_WINDOWS, 4, 0, false },
        { "98", VER_PLATFORM_WIN32_WINDOWS, 4, 10, false },
        { "Me", VER_PLATFORM_WIN32_WINDOWS, 4, 90, false },
        { "NT 4", VER_PLATFORM_WIN32_NT, 4, 0, false },
        { "2000", VER_PLATFORM_WIN32_NT, 5, 0, false },
        { "XP", VER_PLATFORM_WIN32_NT, 5, 1, true },
        { "Vista", VER_PLATFORM_WIN32_NT, 6, 0, true },
        { "7", VER_PLATFORM_WIN32_NT, 6, 1, true },
        { "10", VER_PLATFORM_WIN32_NT, 10, 0, true },
    };
    // FakeVersion reads g_version at each call, so one installation serves all the cases.
    g_Win.GetVersionExA = FakeVersion;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        g_version.dwPlatformId = c.platform;
        g_version.dwMajorVersion = c.major;
        g_version.dwMinorVersion = c.minor;
        g_loads.clear();
        g_calls.clear();
        EXPECT_EQ(c.byName, HasSideBySideStore());
        KvInitCommonControls(ICC_WIN95_CLASSES);
        // Loading by the bare name with no flags leaves the choice of file to the side-by-side
        // store; a full path would pass it by.
        const Load expected = c.byName ? Load{ "comctl32.dll", 0 }
                                       : Load{ SystemFolder() + "\\comctl32.dll", LOAD_WITH_ALTERED_SEARCH_PATH };
        EXPECT_EQ(std::vector<Load>{ expected }, g_loads);
        EXPECT_EQ(std::vector<std::string>{ "InitCommonControlsEx " + std::to_string(sizeof(INITCOMMONCONTROLSEX)) +
                                            " " + std::to_string(ICC_WIN95_CLASSES) },
                  g_calls);
    }
    // A version query that fails is taken for a Windows without the store.
    g_Win.GetVersionExA = NoVersion;
    // Drops the load of the last case, so that the single entry expected below belongs to the
    // failed query.
    g_loads.clear();
    EXPECT_FALSE(HasSideBySideStore());
    KvInitCommonControls(ICC_WIN95_CLASSES);
    ASSERT_EQ(1u, g_loads.size());
    EXPECT_EQ(static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH), g_loads[0].flags);
}

TEST_F(RunTimeLibraries, CommonControlsFallBackToTheOldEntryAndDoWithoutTheLibrary)
{
    // The old entry is tried only after the Ex entry was not found, and the order of lookups shows
    // it. Without the library there is nothing to look in, so both lists stay empty.
    struct Case {
        const char* what;
        bool refuseLoad;
        std::vector<std::string> missing;
        std::vector<std::string> lookups;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        { "no Ex entry (Windows 95 without updates)", false, { "InitCommonControlsEx" },
          { "comctl32.dll!InitCommonControlsEx", "comctl32.dll!InitCommonControls" }, { "InitCommonControls" } },
        { "neither entry", false, { "InitCommonControlsEx", "InitCommonControls" },
          { "comctl32.dll!InitCommonControlsEx", "comctl32.dll!InitCommonControls" }, {} },
        { "no library", true, {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_refuseLoads = c.refuseLoad;
        g_missing = c.missing;
        g_loads.clear();
        g_lookups.clear();
        g_calls.clear();
        KvInitCommonControls(ICC_WIN95_CLASSES);
        // Only the number of loads is compared: their name and flags depend on the Windows
        // version, which this test does not choose.
        EXPECT_EQ(1u, g_loads.size());
        EXPECT_EQ(c.lookups, g_lookups);
        EXPECT_EQ(c.calls, g_calls);
    }
}

} // namespace
