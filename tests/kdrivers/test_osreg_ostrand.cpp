// osreg.exe itself, as a setup chain runs it, with the Ostrand substitute
// loaded by Wine for real: install, install again and uninstall of "Ostrand6"
// on the Windows NT 4 and XP settings.
#include <gtest/gtest.h>
#include "kdrivers/kdriver_support.h"
#include "support/wine_app_version.h"

namespace {

int Osreg(const std::string& args)
{
    std::string exe = KV_OSREG;
    for (char& c : exe)
        if (c == '/') c = '\\';
    return RunTool("\"" + exe + "\" -silent " + args);
}

DWORD ReportedDevices()
{
    ScopedHandle device = OpenOstrand(2000);
    Counters counters = { 0, 0 };
    return device && QueryCounters(device.Get(), counters) ? counters.connectedDevices : 0xFFFFFFFF;
}

TEST(Osreg, InstallsReloadsAndUninstallsOstrandOnNt4AndXp)
{
    const struct {
        const char* version;
        const char* names;
    } cases[] = { { "nt40", "" }, { "winxp", "-name Ostrand6 -file OSTRAND6 " } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        WineAppVersion setting(KV_OSREG, c.version);
        ASSERT_TRUE(setting.Set());
        OstrandFile file;
        ASSERT_TRUE(file.Placed());

        ASSERT_EQ(0, Osreg(std::string(c.names) + "install"));
        EXPECT_EQ(static_cast<DWORD>(SERVICE_RUNNING), ServiceState("Ostrand6"));
        {
            ScopedHandle device = OpenOstrand(2000);
            ASSERT_TRUE(device);
            ASSERT_TRUE(SetConnectedDevices(device.Get(), 5));  // a mark of this load
        }
        EXPECT_EQ(0, Osreg(std::string(c.names) + "install"));
        EXPECT_EQ(0u, ReportedDevices()) << "the driver was not loaded again";

        EXPECT_EQ(0, Osreg(std::string(c.names) + "uninstall"));
        EXPECT_EQ(0u, ServiceState("Ostrand6"));
        EXPECT_FALSE(OpenOstrand());
    }
}

TEST(Osreg, RefusesToGuessNamesOnXp)
{
    WineAppVersion setting(KV_OSREG, "winxp");
    ASSERT_TRUE(setting.Set());
    EXPECT_EQ(1, Osreg("install"));
    EXPECT_EQ(0u, ServiceState("Ostrand6"));
}

}  // namespace
