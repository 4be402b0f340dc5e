// The service model with the Ostrand substitute loaded by Wine for real:
// install, reinstall and uninstall of "Ostrand6", and the busy check while
// another program holds the Ostrand device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "platform/platform.h"
#include "kdrivers/engine_run.h"
#include "kdrivers/kdriver_support.h"
#include "kdrivers/ostrand_bridge.h"
#include "support/seam_guard.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs the engine's install and uninstall with a driver that is really loaded, and judges them by
// exit status, message boxes, service state and the device itself. The connected-device count
// serves as a mark of one load: a test sets it to 5, and a fresh load starts again at 0. The busy
// tests install first, then set up the usage bridge, and only then let a DeviceHolder open the
// device. This text is what the engine shows for that single holder.
const char kOneOtherApplication[] =
    "There is currently 1 open application using Ostrand.\n"
    "Please close all applications and press Retry.\n"
    "To reload Ostrand, press Cancel and reboot.\n";

class OstrandService : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_file.Placed()) << GetLastError(); }
    // NT 4 takes Ostrand's names by default; later versions must be given them.
    static std::vector<std::string> Args(const char* action)
    {
        if (GetWindowsCode() == 5) return { action };
        return { "-name", "Ostrand6", "-file", "OSTRAND6", action };
    }
    EngineRun Run(const char* action, std::vector<int> answers = {}) { return RunEngine(Args(action), answers); }
    DWORD ReportedDevices()
    {
        // A device that cannot be opened or queried gives 0xFFFFFFFF, so a failure is not mistaken
        // for the 0 of a fresh load.
        ScopedHandle device = OpenOstrand(2000);
        Counters counters = { 0, 0 };
        return device && QueryCounters(device.Get(), counters) ? counters.connectedDevices : 0xFFFFFFFF;
    }

    SeamGuard m_guard;
    OstrandFile m_file;
};

TEST_F(OstrandService, InstallCreatesAndStartsAndAgainReloadsIt)
{
    const EngineRun first = Run("install");
    EXPECT_EQ(0, first.status);
    EXPECT_THAT(first.boxes, IsEmpty());
    EXPECT_EQ(static_cast<DWORD>(SERVICE_RUNNING), ServiceState("Ostrand6"));
    {
        ScopedHandle device = OpenOstrand(2000);
        ASSERT_TRUE(device);
        // A mark that only this load of the driver carries.
        ASSERT_TRUE(SetConnectedDevices(device.Get(), 5));
    }
    // Proves that the mark can be read back. Without this, the 0 after the second install would
    // not show a reload.
    ASSERT_EQ(5u, ReportedDevices());

    const EngineRun second = Run("install");
    EXPECT_EQ(0, second.status);
    EXPECT_THAT(second.boxes, IsEmpty());
    EXPECT_EQ(static_cast<DWORD>(SERVICE_RUNNING), ServiceState("Ostrand6"));
    EXPECT_EQ(0u, ReportedDevices()) << "the driver was not stopped and started again";
}

TEST_F(OstrandService, UninstallStopsAndDeletesIt)
{
    ASSERT_EQ(0, Run("install").status);
    // The temporary handle closes at the end of this statement, so the test itself does not hold
    // the device during the uninstall.
    ASSERT_TRUE(OpenOstrand(2000));

    const EngineRun run = Run("uninstall");
    EXPECT_EQ(0, run.status);
    EXPECT_THAT(run.boxes, IsEmpty());
    EXPECT_EQ(0u, ServiceState("Ostrand6")) << "the service is still there";
    EXPECT_FALSE(OpenOstrand());
}

TEST_F(OstrandService, ReinstallWhileAnotherProgramHoldsOstrandAsksAndCancelLeavesItLoaded)
{
    ASSERT_EQ(0, Run("install").status);
    BridgeOstrandUsage();
    DeviceHolder other("\\\\.\\OSTRAND6");
    ASSERT_TRUE(other.Holding());

    const EngineRun run = Run("install", { IDCANCEL });
    EXPECT_EQ(1, run.status);
    EXPECT_THAT(run.boxes, ElementsAre(kOneOtherApplication, "Failed trying to install the driver\n"));
    // If no box was shown, at() throws and fails the test instead of reading past the end.
    EXPECT_EQ("OSREG Error", run.captions.at(0));
    EXPECT_EQ(static_cast<DWORD>(SERVICE_RUNNING), ServiceState("Ostrand6")) << "the service was touched";
}

TEST_F(OstrandService, UninstallGoesOnWhenTheOtherProgramClosedBeforeRetry)
{
    ASSERT_EQ(0, Run("install").status);
    BridgeOstrandUsage();
    DeviceHolder other("\\\\.\\OSTRAND6");
    ASSERT_TRUE(other.Holding());

    // The user closes the other program, then presses Retry.
    const EngineRun run = RunEngine(Args("uninstall"), [&other](const std::string&) {
        // Releasing inside the answer keeps the device busy for the first check and frees it
        // before the engine looks again. The single expected box shows that the second look found
        // no holder.
        other.Release();
        return IDRETRY;
    });
    EXPECT_EQ(0, run.status);
    EXPECT_THAT(run.boxes, ElementsAre(kOneOtherApplication));
    EXPECT_EQ(0u, ServiceState("Ostrand6"));
    EXPECT_FALSE(OpenOstrand());
}

}  // namespace
