// The run-time binding of setupapi.dll and newdev.dll: Wine's real libraries,
// the reference count, and the failure paths through a double of the loader.
#include "engine_support.h"
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>
#include "engine/engine_output.h"
#include "engine/setup_binding.h"
#include "support/system_paths.h"

namespace {
// The three lists fill in call order as the doubles below run, so a test can compare whole
// sequences and not only counts. They live at namespace scope because the doubles are plain
// functions and have no object to keep state in.
std::vector<std::string> g_loads;
std::vector<HMODULE> g_frees;
std::vector<std::string> g_lookups;
// Matched against the end of the lowercased path, so it must be given in lower case, as
// "newdev.dll". Empty refuses nothing.
std::string g_refuseLibrary;
// Compared whole and with its case against the entry name; empty lets every look-up by name
// through.
std::string g_refuseEntry;

std::string ModulePath(HMODULE module)
{
    // Zeroed, so a call that writes nothing leaves an empty string and not stray bytes.
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(module, path, MAX_PATH);
    return path;
}

HMODULE WINAPI RecordingLoad(LPCSTR name, HANDLE file, DWORD flags)
{
    // Recorded before the refusal is decided, so a refused load counts too: with setupapi.dll
    // refused, g_loads still ends with two names.
    g_loads.push_back(name);
    // By full path, with the library's own imports taken from its folder.
    EXPECT_EQ(static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH), flags) << name;
    const std::string path = Lower(name);
    // The size test must come first, because the subtraction below would wrap around for a path
    // shorter than the name. For "newdev.dll" the last 10 characters of the path are compared.
    if (!g_refuseLibrary.empty() && path.size() >= g_refuseLibrary.size() &&
        path.compare(path.size() - g_refuseLibrary.size(), std::string::npos, g_refuseLibrary) == 0) {
        ::SetLastError(ERROR_MOD_NOT_FOUND);
        // The last error is set just before, since the engine takes the reason in its message from
        // there.
        return nullptr;
    }
    return RealWin().LoadLibraryExA(name, file, flags);
}

BOOL WINAPI RecordingFree(HMODULE module)
{
    // The handle is kept as a value only. After the real release it may no longer be used, just
    // compared with what the engine held.
    g_frees.push_back(module);
    return RealWin().FreeLibrary(module);
}

FARPROC WINAPI RecordingLookup(HMODULE module, LPCSTR name)
{
    // Cuts the system folder and the backslash after it: with "c:\windows\system32" of 19
    // characters the cut is at 20, leaving "setupapi.dll!SetupOpenInfFileA". The module part is
    // lowercased, the entry keeps its case.
    g_lookups.push_back(Lower(ModulePath(module)).substr(SystemFolder().size() + 1) + "!" + name);
    if (name == g_refuseEntry) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return RealWin().GetProcAddress(module, name);
}

// Puts the doubles into g_Win in its constructor, before SetUp and the test body run, and clears
// what an earlier test recorded or refused.
class Binding : public EngineTest {
protected:
    Binding()
    {
        g_loads.clear();
        g_frees.clear();
        g_lookups.clear();
        g_refuseLibrary.clear();
        g_refuseEntry.clear();
        g_Win.LoadLibraryExA = RecordingLoad;
        g_Win.FreeLibrary = RecordingFree;
        g_Win.GetProcAddress = RecordingLookup;
    }
    // The checks stand here and not in the constructor because a fatal assertion needs a function
    // it can return from. If one fails, the test body is skipped.
    void SetUp() override
    {
        // The engine's count and the counts of the single libraries are checked apart, since a
        // library can also be held through BindSetupLibraries alone.
        ASSERT_EQ(0, g_nSetupLibRefs) << "no binding left over by an earlier test";
        ASSERT_EQ(0, SetupLibraryReferences(SetupApiDll));
        ASSERT_EQ(0, SetupLibraryReferences(NewDevDll));
    }
};
}

// Takes the count through 1, 2, 1 and 0, and checks at each step that only the first reference
// loads and only the last one releases.
TEST_F(Binding, LoadsBothLibrariesFromTheSystemFolderOnce)
{
    ASSERT_TRUE(LoadSetupLibraries());
    EXPECT_EQ(1, g_nSetupLibRefs);
    // The order is part of the expectation: newdev.dll is loaded before setupapi.dll.
    const std::vector<std::string> expected = { SystemFolder() + "\\newdev.dll", SystemFolder() + "\\setupapi.dll" };
    EXPECT_EQ(expected, g_loads);
    EXPECT_EQ(Lower(SystemFolder() + "\\newdev.dll"), Lower(ModulePath(g_hNewDevLib)));
    EXPECT_EQ(Lower(SystemFolder() + "\\setupapi.dll"), Lower(ModulePath(g_hSetupApiLib)));
    // Reads the table as a plain array of pointers. This holds only while g_SetupApi consists of
    // function pointers and nothing else; another kind of member would be taken for slots.
    const void* const* slots = reinterpret_cast<const void* const*>(&g_SetupApi);
    for (size_t i = 0; i < sizeof g_SetupApi / sizeof(void*); ++i)
        EXPECT_NE(nullptr, slots[i]) << "Wine has every entry; slot " << i;

    // Copied now, because the last release sets both globals to null and the handles are needed to
    // check g_frees.
    const HMODULE newdev = g_hNewDevLib, setupapi = g_hSetupApiLib;
    ASSERT_TRUE(LoadSetupLibraries());
    EXPECT_EQ(2, g_nSetupLibRefs);
    EXPECT_EQ(2u, g_loads.size()) << "a second reference loads nothing";
    FreeSetupLibraries();
    EXPECT_EQ(1, g_nSetupLibRefs);
    EXPECT_TRUE(g_frees.empty());
    EXPECT_EQ(newdev, g_hNewDevLib);
    FreeSetupLibraries();
    EXPECT_EQ(0, g_nSetupLibRefs);
    // Released in the order of loading. The extra parentheses keep the comma inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ((std::vector<HMODULE>{ newdev, setupapi }), g_frees);
    EXPECT_EQ(nullptr, g_hNewDevLib);
    EXPECT_EQ(nullptr, g_hSetupApiLib);
}

TEST_F(Binding, LooksUpTheEntriesInTableOrder)
{
    ASSERT_TRUE(LoadSetupLibraries());
    FreeSetupLibraries();
    const std::vector<std::string> expected = {
        "setupapi.dll!SetupDiGetClassDevsA", "setupapi.dll!SetupDiEnumDeviceInfo",
        "setupapi.dll!SetupDiGetDeviceRegistryPropertyA", "setupapi.dll!SetupDiDestroyDeviceInfoList",
        "newdev.dll!UpdateDriverForPlugAndPlayDevicesA", "setupapi.dll!CM_Locate_DevNodeA",
        "setupapi.dll!CM_Reenumerate_DevNode", "setupapi.dll!CM_Get_DevNode_Status",
        "setupapi.dll!SetupDiSetDeviceRegistryPropertyA", "setupapi.dll!SetupCopyOEMInfA",
        "setupapi.dll!SetupGetStringFieldA", "setupapi.dll!SetupFindNextLine", "setupapi.dll!SetupOpenInfFileA",
        "setupapi.dll!SetupCloseInfFile", "setupapi.dll!SetupFindFirstLineA",
        "setupapi.dll!SetupDiCreateDeviceInfoList", "setupapi.dll!SetupDiCreateDeviceInfoA",
        "setupapi.dll!SetupDiCallClassInstaller", "setupapi.dll!SetupDiGetINFClassA",
        "setupapi.dll!SetupDiClassGuidsFromNameA", "setupapi.dll!SetupDiSetClassInstallParamsA",
        "setupapi.dll!SetupDiGetDeviceInstallParamsA", "setupapi.dll!SetupInstallFilesFromInfSectionA",
        "setupapi.dll!SetupCommitFileQueueA", "setupapi.dll!SetupOpenFileQueue", "setupapi.dll!SetupCloseFileQueue",
        "setupapi.dll!SetupInitDefaultQueueCallback", "setupapi.dll!SetupDefaultQueueCallbackA",
        "setupapi.dll!SetupTermDefaultQueueCallback", "setupapi.dll!SetupDiEnumDeviceInterfaces",
        "setupapi.dll!SetupDiGetDeviceInterfaceDetailA", "setupapi.dll!SetupDiGetDeviceInstanceIdA",
        "setupapi.dll!SetupDiSetDeviceInstallParamsA", "setupapi.dll!SetupSetNonInteractiveMode",
        "setupapi.dll!SetupPromptReboot",
    };
    EXPECT_EQ(expected, g_lookups);
}

TEST_F(Binding, FailuresReleaseEverythingAndTellWhy)
{
    struct Case {
        const char* library;  // refused by the loader
        const char* entry;    // missing from its library
        const char* message;  // what the engine error text ends with, before the system text
        // Attempts, including the refused one: a refused newdev.dll gives 1, because setupapi.dll
        // is then not tried.
        size_t loads;
    };
    const Case cases[] = {
        { "newdev.dll", "", "Cannot load library newdev.dll: ", 1 },
        { "setupapi.dll", "", "Cannot load library setupapi.dll: ", 2 },
        { "", "SetupDiEnumDeviceInfo", "Cannot find the function SetupDiEnumDeviceInfo in setupapi.dll: ", 2 },
        { "", "SetupDiDestroyDeviceInfoList",
          "Cannot find the function SetupDiDestroyDeviceInfoList in setupapi.dll: ", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        g_loads.clear();
        g_frees.clear();
        g_refuseLibrary = c.library;
        g_refuseEntry = c.entry;
        // Text from before must survive, since a failure appends to it.
        g_strEngineError = "earlier\n";
        ::SetLastError(0);
        EXPECT_FALSE(LoadSetupLibraries());
        EXPECT_EQ(0, g_nSetupLibRefs);
        EXPECT_EQ(nullptr, g_hNewDevLib);
        EXPECT_EQ(nullptr, g_hSetupApiLib);
        EXPECT_EQ(c.loads, g_loads.size());
        // A refused load yields no handle to release: newdev.dll refused gives 1 - 1 = 0,
        // setupapi.dll refused 2 - 1 = 1, a missing entry 2 - 0 = 2.
        EXPECT_EQ(c.loads - (c.library[0] ? 1 : 0), g_frees.size()) << "whatever was loaded is released";
        const std::string text = GetEngineErrorText().c_str();
        const std::string expected = std::string("earlier\n") + c.message;
        EXPECT_EQ(expected, text.substr(0, expected.size()));
        EXPECT_EQ('\n', text.back());
        // The 1 stands for the closing line feed, so being greater means at least one character of
        // system text lies between.
        EXPECT_GT(text.size(), expected.size() + 1) << "the system text follows: " << text;
    }
    // The next call starts again from the loading.
    g_refuseLibrary.clear();
    g_refuseEntry.clear();
    g_loads.clear();
    EXPECT_TRUE(LoadSetupLibraries());
    EXPECT_EQ(2u, g_loads.size());
    FreeSetupLibraries();
    EXPECT_TRUE(boxes.empty()) << "the binding only reports through the error text";
}

TEST_F(Binding, MissingOptionalEntriesDoNotFail)
{
    g_refuseEntry = "SetupCopyOEMInfA";
    ASSERT_TRUE(LoadSetupLibraries());
    EXPECT_EQ(nullptr, g_SetupApi.SetupCopyOEMInfA);
    // This entry comes after SetupCopyOEMInfA in the table, so a filled slot shows that the loop
    // did not stop at the missing one.
    EXPECT_NE(nullptr, g_SetupApi.SetupTermDefaultQueueCallback) << "the look-up goes on";
    FreeSetupLibraries();
}

TEST_F(Binding, AnUnmatchedReleaseDoesNotCountBelowZero)
{
    // Were the count to fall to -1, the load below would only bring it back to 0, which is why a
    // full load and a bound entry are checked afterwards.
    FreeSetupLibraries();
    EXPECT_EQ(0, g_nSetupLibRefs);
    ASSERT_TRUE(LoadSetupLibraries());
    EXPECT_EQ(2u, g_loads.size());
    EXPECT_NE(nullptr, g_SetupApi.SetupDiGetClassDevsA);
    FreeSetupLibraries();
}

// The logger check holds setupapi.dll on its own: the engine's binding loads
// only newdev.dll then, looks up only its entry, and leaves setupapi.dll to
// the other holder when it lets go.
TEST_F(Binding, SharesALibraryThatAnotherHolderHasBound)
{
    // Names the libraries to hold and the entries to look up; the same needs must be passed again
    // for the release.
    const SetupBindingNeeds other = { { SetupApiDll }, { "SetupDiEnumDeviceInterfaces" } };
    SetupBindingFailure failure;
    ASSERT_TRUE(BindSetupLibraries(other, failure));
    const HMODULE setupapi = g_hSetupApiLib;
    // Forgets what the other holder caused, so the lists below show the engine's part alone.
    g_loads.clear();
    g_lookups.clear();

    ASSERT_TRUE(LoadSetupLibraries());
    EXPECT_EQ(std::vector<std::string>{ SystemFolder() + "\\newdev.dll" }, g_loads);
    EXPECT_EQ(std::vector<std::string>{ "newdev.dll!UpdateDriverForPlugAndPlayDevicesA" }, g_lookups);
    EXPECT_EQ(setupapi, g_hSetupApiLib);
    const HMODULE newdev = g_hNewDevLib;
    FreeSetupLibraries();
    EXPECT_EQ(std::vector<HMODULE>{ newdev }, g_frees) << "only newdev.dll is released";
    EXPECT_EQ(nullptr, g_hNewDevLib);
    EXPECT_EQ(setupapi, g_hSetupApiLib);

    ReleaseSetupLibraries(other);
    EXPECT_EQ(nullptr, g_hSetupApiLib);
    // Counted over the whole test: newdev.dll went with the engine, setupapi.dll only now with its
    // last holder.
    EXPECT_EQ(2u, g_frees.size());
    EXPECT_EQ(setupapi, g_frees.back());
}
