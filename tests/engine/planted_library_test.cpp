// The engine loads newdev.dll and setupapi.dll from the Windows system folder:
// a newdev.dll planted beside the program is never loaded.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "engine/setup_binding.h"

namespace {
std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

bool PlantedLoaded()
{
    char value[16] = {};
    return ::GetEnvironmentVariableA("KORVEL_PLANTED_NEWDEV", value, sizeof value) != 0;
}

// Windows looks for a library in the program's folder first. Wine prefers its
// own newdev.dll unless told otherwise (read when a process starts), so the
// test asks for the Windows search order and runs itself again.
void PreferLibrariesBesideTheProgram()
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER,
                                               "Software\\Wine\\AppDefaults\\test_engine_planted.exe\\DllOverrides", 0,
                                               nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr));
    const char order[] = "native,builtin";
    ::RegSetValueExA(key, "newdev", 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
    ::RegCloseKey(key);
}

int RunAgainWithTheWindowsSearchOrder()
{
    PreferLibrariesBesideTheProgram();
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command = std::string("\"") + path + "\" --gtest_filter=PlantedLibrary.*";
    ::SetEnvironmentVariableA("KORVEL_PLANTED_ORDER", "windows");
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
}

TEST(PlantedLibrary, IsNotLoadedByTheEngine)
{
    char order[16] = {};
    if (::GetEnvironmentVariableA("KORVEL_PLANTED_ORDER", order, sizeof order) == 0) {
        EXPECT_EQ(0, RunAgainWithTheWindowsSearchOrder());
        return;
    }
    const std::string planted = ProgramFolder() + "newdev.dll";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(planted.c_str())) << "the planted library is there";

    ASSERT_TRUE(LoadSetupLibraries());
    EXPECT_FALSE(PlantedLoaded());
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(g_hNewDevLib, path, MAX_PATH);
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(0, _stricmp((std::string(system) + "\\newdev.dll").c_str(), path)) << path;
    FreeSetupLibraries();
    EXPECT_FALSE(PlantedLoaded());

    // The danger the full path avoids: a load by bare name takes the planted library.
    HMODULE bare = ::LoadLibraryA("newdev.dll");
    ASSERT_NE(nullptr, bare);
    ::GetModuleFileNameA(bare, path, MAX_PATH);
    EXPECT_EQ(0, _stricmp(planted.c_str(), path)) << path;
    EXPECT_TRUE(PlantedLoaded());
    ::FreeLibrary(bare);
}
