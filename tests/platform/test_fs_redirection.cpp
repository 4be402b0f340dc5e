// File-system redirection turned off for the life of an owner: only for a
// 32-bit program under WOW64, given back with the value Windows handed out,
// and a refusal (old Windows lack the function) told rather than ignored.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/fs_redirection.h"
#include "platform/process_kind.h"
#include "platform/windows_folders.h"
#include "support/seam_guard.h"

namespace {

PVOID const kOldValue = reinterpret_cast<PVOID>(0x5a5a);
std::vector<std::string> g_calls;
DWORD g_refusal;

BOOL WINAPI FakeDisable(PVOID* oldValue)
{
    g_calls.push_back("off");
    if (g_refusal) {
        ::SetLastError(g_refusal);
        return FALSE;
    }
    *oldValue = kOldValue;
    return TRUE;
}

BOOL WINAPI FakeRevert(PVOID oldValue)
{
    g_calls.push_back(oldValue == kOldValue ? "back" : "back with another value");
    return TRUE;
}

TEST(FsRedirection, OffOnlyUnderWow64AndBackAtTheEnd)
{
    struct Case {
        const char* name;
        bool wow64;
        DWORD refusal;
        bool held;
        std::vector<std::string> whileHeld, afterwards;
    };
    const Case cases[] = {
        { "a 32-bit program on 64-bit Windows", true, 0, true, { "off" }, { "off", "back" } },
        { "a native program, or 32-bit Windows", false, 0, true, {}, {} },
        { "Windows without the function", true, ERROR_PROC_NOT_FOUND, false, { "off" }, { "off" } },
    };
    SeamGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerWow64(c.wow64);
        g_Win.Wow64DisableWow64FsRedirection = FakeDisable;
        g_Win.Wow64RevertWow64FsRedirection = FakeRevert;
        g_calls.clear();
        g_refusal = c.refusal;
        {
            FsRedirectionOff native;
            EXPECT_EQ(c.held, native.Held());
            EXPECT_EQ(c.refusal, native.Error());
            EXPECT_EQ(c.whileHeld, g_calls);
        }
        EXPECT_EQ(c.afterwards, g_calls);
    }
}

TEST(FsRedirection, System32IsTheNativeOneWhileHeld)
{
    // A file put into the native system folder (through Sysnative under
    // WOW64) is seen under System32 itself while redirection is off.
    char windows[256] = {};
    ReadWindowsFolder(windows);
    const std::string name = "korvel_redirection_probe.txt";
    const std::string native = NativeSystemFolderOf(windows) + name;
    const std::string system32 = std::string(windows) + "\\System32\\" + name;
    HANDLE file = ::CreateFileA(native.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << native << ": error " << ::GetLastError();
    ::CloseHandle(file);
    {
        FsRedirectionOff off;
        ASSERT_TRUE(off.Held()) << off.Error();
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(system32.c_str())) << system32;
    }
    // Afterwards a 32-bit program under WOW64 sees SysWOW64 there again.
    EXPECT_EQ(!RunsUnderWow64(), ::GetFileAttributesA(system32.c_str()) != INVALID_FILE_ATTRIBUTES);
    ::DeleteFileA(native.c_str());
}

}  // namespace
