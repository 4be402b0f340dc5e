// The native system folder and the drivers folder: Sysnative only for a
// 32-bit program under WOW64, System32 for every other program, a native one
// on 64-bit Windows included.
#include <gtest/gtest.h>
#include <string>
#include "platform/platform.h"
#include "platform/process_kind.h"
#include "platform/windows_folders.h"
#include "support/seam_guard.h"

namespace {

TEST(WindowsFolders, SysnativeOnlyUnderWow64)
{
    struct Case {
        const char* name;
        bool wow64;
        const char* system;
        const char* drivers;
    };
    const Case cases[] = {
        { "a 32-bit program on 64-bit Windows", true, "C:\\WINDOWS\\Sysnative\\", "C:\\WINDOWS\\Sysnative\\Drivers\\" },
        { "a native program on 64-bit Windows", false, "C:\\WINDOWS\\System32\\", "C:\\WINDOWS\\System32\\Drivers\\" },
    };
    SeamGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerWow64(c.wow64);
        EXPECT_EQ(c.system, NativeSystemFolderOf("C:\\WINDOWS"));
        EXPECT_EQ(c.drivers, DriversFolderOf("C:\\WINDOWS"));
    }
}

TEST(WindowsFolders, TheNativeFolderOfThisProgramExists)
{
    // Reached for real: System32 for the native build, Sysnative for the
    // 32-bit build on a 64-bit prefix, System32 on a 32-bit one.
    char windows[256] = {};
    ReadWindowsFolder(windows);
    const std::string drivers = DriversFolderOf(windows);
    const bool sysnative = drivers.find("\\Sysnative\\") != std::string::npos;
    EXPECT_EQ(!kProgramIs64Bit && Is64BitWindows(), sysnative) << drivers;
    const DWORD attributes = ::GetFileAttributesA(drivers.c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes) << drivers;
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << drivers;
}

}  // namespace
