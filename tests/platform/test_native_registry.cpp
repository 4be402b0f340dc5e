// The native registry view and the program files folder, as the native
// program meets them in the 64-bit prefix and, through the seam, as a 32-bit
// program under WOW64 would: there every access asks for the 64-bit view and
// a key is deleted through RegDeleteKeyExA with that view.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "framework/seam.h"
#include "platform/native_registry.h"
#include "platform/windows_folders.h"
#include "support/seam_guard.h"

namespace {

const char kUninstallKeys[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kTestKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KorvelNativeViewTest";

BOOL WINAPI UnderWow64(HANDLE, PBOOL wow64)
{
    *wow64 = TRUE;
    return TRUE;
}

std::vector<std::string> g_lookedUp;
std::vector<REGSAM> g_deleteViews;

LONG WINAPI RecordingDeleteKeyEx(HKEY root, LPCSTR path, REGSAM view, DWORD reserved)
{
    g_deleteViews.push_back(view);
    using Fn = LONG(WINAPI*)(HKEY, LPCSTR, REGSAM, DWORD);
    auto real = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("advapi32.dll"), "RegDeleteKeyExA")));
    return real ? real(root, path, view, reserved) : ERROR_PROC_NOT_FOUND;
}

FARPROC WINAPI RecordingGetProcAddress(HMODULE module, LPCSTR name)
{
    g_lookedUp.push_back(name);
    if (std::string(name) == "RegDeleteKeyExA")
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&RecordingDeleteKeyEx));
    return RealWin().GetProcAddress(module, name);
}

class NativeRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_lookedUp.clear();
        g_deleteViews.clear();
        g_Win.GetProcAddress = RecordingGetProcAddress;
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kTestKey);
    }
    void TearDown() override { ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kTestKey); }

    // `view`: the registry view it is made in; under real WOW64 a key made
    // without a flag lands in the 32-bit view, which the 64-bit one never sees.
    static bool MakeTestKey(REGSAM view = 0)
    {
        HKEY key = nullptr;
        if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key,
                              nullptr) != ERROR_SUCCESS)
            return false;
        const char text[] = "Vexo-USB driver";
        ::RegSetValueExA(key, "DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
        const DWORD one = 1;
        ::RegSetValueExA(key, "NoModify", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
        ::RegCloseKey(key);
        return true;
    }

    SeamGuard seam;
};

// A native program reaches the native view without any flag and deletes with
// the plain call, which every Windows has.
TEST_F(NativeRegistry, NativeProgramNeedsNoFlag)
{
    AnswerWow64(false);
    EXPECT_EQ(0u, NativeRegistryView());
    ASSERT_TRUE(MakeTestKey());
    EXPECT_TRUE(NativeRegistryKeyExists(HKEY_LOCAL_MACHINE, kTestKey));
    EXPECT_EQ("Vexo-USB driver", NativeRegistryText(HKEY_LOCAL_MACHINE, kTestKey, "DisplayName"));
    // Not a text, or not there: empty.
    EXPECT_EQ("", NativeRegistryText(HKEY_LOCAL_MACHINE, kTestKey, "NoModify"));
    EXPECT_EQ("", NativeRegistryText(HKEY_LOCAL_MACHINE, kTestKey, "Publisher"));

    EXPECT_EQ(ERROR_SUCCESS, DeleteNativeRegistryKey(HKEY_LOCAL_MACHINE, kTestKey));
    EXPECT_FALSE(NativeRegistryKeyExists(HKEY_LOCAL_MACHINE, kTestKey));
    EXPECT_TRUE(NativeRegistryKeyExists(HKEY_LOCAL_MACHINE, kUninstallKeys));
    EXPECT_TRUE(g_lookedUp.empty());
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, DeleteNativeRegistryKey(HKEY_LOCAL_MACHINE, kTestKey));
}

// A 32-bit program under WOW64 asks for the 64-bit view everywhere, and the
// deletion goes through RegDeleteKeyExA with it.
TEST_F(NativeRegistry, UnderWow64TheSixtyFourBitViewIsAskedFor)
{
    g_Win.IsWow64Process = UnderWow64;
    EXPECT_EQ(static_cast<REGSAM>(KEY_WOW64_64KEY), NativeRegistryView());
    ASSERT_TRUE(MakeTestKey(KEY_WOW64_64KEY));
    EXPECT_TRUE(NativeRegistryKeyExists(HKEY_LOCAL_MACHINE, kTestKey));
    EXPECT_EQ("Vexo-USB driver", NativeRegistryText(HKEY_LOCAL_MACHINE, kTestKey, "DisplayName"));

    EXPECT_EQ(ERROR_SUCCESS, DeleteNativeRegistryKey(HKEY_LOCAL_MACHINE, kTestKey));
    EXPECT_EQ(std::vector<std::string>{ "RegDeleteKeyExA" }, g_lookedUp);
    EXPECT_EQ(std::vector<REGSAM>{ KEY_WOW64_64KEY }, g_deleteViews);
    EXPECT_FALSE(NativeRegistryKeyExists(HKEY_LOCAL_MACHINE, kTestKey));
}

// The native program files folder, the same for either build.
TEST_F(NativeRegistry, ProgramFilesFolderIsTheNativeOne)
{
    EXPECT_EQ("C:\\Program Files", ProgramFilesFolder());
    g_Win.IsWow64Process = UnderWow64;
    EXPECT_EQ("C:\\Program Files", ProgramFilesFolder());
}

}  // namespace
