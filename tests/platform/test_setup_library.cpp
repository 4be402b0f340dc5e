// The shared binding of setupapi.dll and newdev.dll: one reference count per
// library, look-ups only when a library is loaded (required entries first),
// and failures that leave earlier holders as they were. Wine's real libraries,
// through a recording loader.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>
#include "platform/setup_library.h"
#include "support/seam_guard.h"
#include "support/system_paths.h"

namespace {

// Base names of the libraries asked for, refused ones included, since the recorder notes a name
// before it decides.
std::vector<std::string> g_loads;
std::vector<HMODULE> g_frees;
// Kept beside the handles because a handle can no longer be turned into a name once its module is
// unloaded.
std::vector<std::string> g_freedNames;
std::vector<std::string> g_lookups;
std::string g_refuseLibrary;
std::string g_refuseEntry;

std::string BaseName(const std::string& path)
{
    // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so a bare "newdev.dll"
    // is kept whole.
    return Lower(path.substr(path.find_last_of('\\') + 1));
}

std::string ModuleName(HMODULE module)
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, MAX_PATH);
    return BaseName(path);
}

HMODULE WINAPI RecordingLoad(LPCSTR name, HANDLE file, DWORD flags)
{
    g_loads.push_back(BaseName(name));
    if (BaseName(name) == g_refuseLibrary) {
        ::SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return RealWin().LoadLibraryExA(name, file, flags);
}

BOOL WINAPI RecordingFree(HMODULE module)
{
    g_frees.push_back(module);
    // The name has to be read before the real FreeLibrary, which may unload the module.
    g_freedNames.push_back(ModuleName(module));
    return RealWin().FreeLibrary(module);
}

FARPROC WINAPI RecordingLookup(HMODULE module, LPCSTR name)
{
    // The name is joined as text, so this recorder works only for look-ups by name; an ordinal
    // would be read as a pointer.
    g_lookups.push_back(ModuleName(module) + "!" + name);
    if (g_refuseEntry == name) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return RealWin().GetProcAddress(module, name);
}

const SetupBindingNeeds kSetupApiOnly = { { SetupApiDll }, {} };
// newdev.dll stands first and the required entry belongs to setupapi.dll, so on a fresh binding
// newdev.dll is already loaded when that entry is found missing.
const SetupBindingNeeds kBoth = { { NewDevDll, SetupApiDll }, { "SetupDiGetClassDevsA" } };

class SetupLibraryBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counts outlive a single test. A leftover reference would suppress the load and
        // look-ups expected below, so a fatal assertion stops the test before its body.
        ASSERT_EQ(0, SetupLibraryReferences(SetupApiDll)) << "no binding left over by an earlier test";
        ASSERT_EQ(0, SetupLibraryReferences(NewDevDll));
        g_loads.clear();
        g_frees.clear();
        g_freedNames.clear();
        g_lookups.clear();
        g_refuseLibrary.clear();
        g_refuseEntry.clear();
        g_Win.LoadLibraryExA = RecordingLoad;
        g_Win.FreeLibrary = RecordingFree;
        g_Win.GetProcAddress = RecordingLookup;
    }
    // Built with the fixture, before SetUp replaces the three loader functions, and destroyed
    // after the test, so the seam comes back even when an assertion ends the body early.
    SeamGuard m_guard;
    SetupBindingFailure failure;
};

TEST_F(SetupLibraryBinding, EachLibraryIsCountedOnItsOwn)
{
    // The count for setupapi.dll goes 1, 2, then 3 with kBoth, and back 2, 1, 0; newdev.dll goes
    // only 1 and 0. A library is freed when its own count reaches 0.
    ASSERT_TRUE(BindSetupLibraries(kSetupApiOnly, failure));
    ASSERT_TRUE(BindSetupLibraries(kSetupApiOnly, failure));
    EXPECT_EQ(std::vector<std::string>{ "setupapi.dll" }, g_loads);
    EXPECT_EQ(2, SetupLibraryReferences(SetupApiDll));
    EXPECT_EQ(0, SetupLibraryReferences(NewDevDll));
    EXPECT_EQ(nullptr, g_hNewDevLib);
    const HMODULE setupapi = g_hSetupApiLib;
    ASSERT_NE(nullptr, setupapi);

    // A binding of both loads only what is missing and looks up only its entries.
    g_lookups.clear();
    ASSERT_TRUE(BindSetupLibraries(kBoth, failure));
    // g_loads was not cleared, so the first name is still from the first binding; only newdev.dll
    // is new.
    EXPECT_EQ((std::vector<std::string>{ "setupapi.dll", "newdev.dll" }), g_loads);
    EXPECT_EQ(std::vector<std::string>{ "newdev.dll!UpdateDriverForPlugAndPlayDevicesA" }, g_lookups);
    EXPECT_EQ(3, SetupLibraryReferences(SetupApiDll));
    EXPECT_EQ(1, SetupLibraryReferences(NewDevDll));
    const HMODULE newdev = g_hNewDevLib;

    ReleaseSetupLibraries(kBoth);
    // kBoth takes newdev.dll from 1 to 0 and setupapi.dll from 3 to 2, so just one handle is
    // freed.
    EXPECT_EQ(std::vector<HMODULE>{ newdev }, g_frees);
    EXPECT_EQ(nullptr, g_hNewDevLib);
    ReleaseSetupLibraries(kSetupApiOnly);
    EXPECT_EQ(std::vector<HMODULE>{ newdev }, g_frees);
    EXPECT_EQ(setupapi, g_hSetupApiLib);
    ReleaseSetupLibraries(kSetupApiOnly);
    EXPECT_EQ((std::vector<HMODULE>{ newdev, setupapi }), g_frees);
    EXPECT_EQ(nullptr, g_hSetupApiLib);

    // A release without a reference changes nothing.
    ReleaseSetupLibraries(kBoth);
    EXPECT_EQ(2u, g_frees.size());
    EXPECT_EQ(0, SetupLibraryReferences(SetupApiDll));
    EXPECT_EQ(0, SetupLibraryReferences(NewDevDll));
}

TEST_F(SetupLibraryBinding, RequiredEntriesAreLookedUpFirst)
{
    const SetupBindingNeeds needs = { { SetupApiDll }, { "SetupDiGetDeviceInterfaceDetailA", "CM_Locate_DevNodeA" } };
    ASSERT_TRUE(BindSetupLibraries(needs, failure));
    ReleaseSetupLibraries(needs);
    ASSERT_EQ(34u, g_lookups.size()) << "every entry of setupapi.dll, none of newdev.dll";
    EXPECT_EQ("setupapi.dll!CM_Locate_DevNodeA", g_lookups[0]) << "the required ones in table order";
    EXPECT_EQ("setupapi.dll!SetupDiGetDeviceInterfaceDetailA", g_lookups[1]);
    EXPECT_EQ("setupapi.dll!SetupDiGetClassDevsA", g_lookups[2]) << "then the others in table order";
    EXPECT_EQ("setupapi.dll!SetupPromptReboot", g_lookups.back());
}

TEST_F(SetupLibraryBinding, FailuresSayWhyAndLeaveEarlierHoldersAlone)
{
    struct Case {
        const char* refuseLibrary;
        const char* refuseEntry;
        const char* library;  // what the failure names
        const char* entry;
        DWORD error;
        size_t frees;         // libraries this call had loaded and gave back
    };
    // In the first case newdev.dll never loads, so there is nothing to give back. In the second it
    // loads, the entry of setupapi.dll is missing, and newdev.dll alone is freed: 1.
    const Case cases[] = {
        { "newdev.dll", "", "newdev.dll", nullptr, ERROR_MOD_NOT_FOUND, 0 },
        // setupapi.dll is held already: only a required entry found missing then fails.
        { "", "SetupDiGetClassDevsA", "setupapi.dll", "SetupDiGetClassDevsA", ERROR_PROC_NOT_FOUND, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        // An earlier holder that did not need the entry the second one misses.
        g_refuseEntry = c.refuseEntry;
        // Succeeds in the second case too, although SetupDiGetClassDevsA is refused, because
        // kSetupApiOnly requires no entries.
        ASSERT_TRUE(BindSetupLibraries(kSetupApiOnly, failure));
        const HMODULE setupapi = g_hSetupApiLib;
        g_refuseLibrary = c.refuseLibrary;
        g_frees.clear();
        ::SetLastError(0);
        // Starts from a fresh failure, so values left by the previous case cannot satisfy the
        // checks.
        failure = SetupBindingFailure();
        EXPECT_FALSE(BindSetupLibraries(kBoth, failure));
        EXPECT_STREQ(c.library, failure.library);
        // EXPECT_STREQ takes two null pointers as equal, so the first case demands that no entry
        // is named.
        EXPECT_STREQ(c.entry, failure.entry);
        EXPECT_EQ(c.error, failure.error);
        EXPECT_EQ(c.frees, g_frees.size());
        EXPECT_EQ(nullptr, g_hNewDevLib);
        EXPECT_EQ(0, SetupLibraryReferences(NewDevDll));
        EXPECT_EQ(1, SetupLibraryReferences(SetupApiDll)) << "the earlier holder keeps its reference";
        EXPECT_EQ(setupapi, g_hSetupApiLib);
        // Dropping the last reference makes the next case load setupapi.dll again and look its
        // entries up under its own refusal.
        ReleaseSetupLibraries(kSetupApiOnly);
        g_refuseLibrary.clear();
        g_refuseEntry.clear();
    }
}

TEST_F(SetupLibraryBinding, LibrariesLoadedByAFailingCallAreReleasedInOrder)
{
    g_refuseEntry = "SetupDiGetClassDevsA";
    EXPECT_FALSE(BindSetupLibraries(kBoth, failure));
    EXPECT_STREQ("SetupDiGetClassDevsA", failure.entry);
    EXPECT_EQ(static_cast<DWORD>(ERROR_PROC_NOT_FOUND), failure.error);
    EXPECT_EQ((std::vector<std::string>{ "newdev.dll", "setupapi.dll" }), g_loads);
    // Compared by name, since the failed call leaves both global handles null and the test never
    // sees their values. The libraries go back in load order, not in reverse.
    EXPECT_EQ((std::vector<std::string>{ "newdev.dll", "setupapi.dll" }), g_freedNames);
    EXPECT_EQ(nullptr, g_hNewDevLib);
    EXPECT_EQ(nullptr, g_hSetupApiLib);
    EXPECT_EQ(0, SetupLibraryReferences(SetupApiDll));
    EXPECT_EQ(0, SetupLibraryReferences(NewDevDll));
}

} // namespace
