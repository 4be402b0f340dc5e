// The identity code, name and bitness of the Windows that Wine reports. The harness
// names the version and the prefix's bitness in KORVEL_TEST_WINVER and KORVEL_TEST_ARCH.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/platform.h"
#include "catalogue/catalogue.h"

namespace {

struct Identity {
    const char* winver;
    int code;
    const char* name;
    bool known;
};

// This test program has no manifest naming the Windows it knows, so Wine, as
// Windows does, reports win8, win81 and win10 to it as NT 6.2: Windows 8. The
// installer's own manifest names them; the end-to-end runs of Korvel see them.
const Identity kIdentities[] = {
    { "win95", 2, "  Unknown", false },
    { "win98", 3, "Windows 98", true },
    { "nt40", 5, "Windows NT 4", true },
    { "win2k", 7, "Windows 2000", true },
    { "winxp", 8, "Windows XP", true },
    { "vista", 13, "Windows VISTA", true },
    { "win7", 14, "Windows 7", true },
    { "win8", 15, "Windows 8", true },
    { "win81", 15, "Windows 8", true },
    { "win10", 15, "Windows 8", true },
};

TEST(WindowsIdentity, FollowsTheVersionAndBitnessItRunsOn)
{
    const char* winver = std::getenv("KORVEL_TEST_WINVER");
    const char* arch = std::getenv("KORVEL_TEST_ARCH");
    if (!winver || !arch) GTEST_SKIP() << "run through the Wine harness";
    const Identity* expected = nullptr;
    for (const Identity& identity : kIdentities)
        if (std::strcmp(identity.winver, winver) == 0) expected = &identity;
    ASSERT_NE(nullptr, expected) << "no expectation for " << winver;

    SelectLanguage(true);
    EXPECT_EQ(expected->code, GetWindowsCode());
    bool known = !expected->known;
    EXPECT_EQ(expected->name, GetWindowsName(known));
    EXPECT_EQ(expected->known, known);
    EXPECT_EQ(std::string(arch) == "64", Is64BitWindows());
}

}  // namespace
