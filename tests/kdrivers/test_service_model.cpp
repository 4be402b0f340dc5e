// The engine's service model against Wine's real service control manager,
// run with the Windows setting of the ctest entry (NT 4, 2000, XP or 7).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>
#include "platform/platform.h"
#include "kdrivers/engine_run.h"
#include "kdrivers/kdriver_support.h"
#include "support/seam_guard.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs the engine's actions on a service of this name and then reads the result back from the
// service manager with separate handles. ConfigOf gives the stored settings, so a test compares
// what was really registered and not what the engine reports. The fixture removes the service
// before and after each test, because create leaves an existing service as it is and a leftover
// would spoil the next result. Actions given in one run are carried out in order up to the first
// that fails.
const char kName[] = "KvTestSvc";

// A copy of the stored settings that stays valid after the handles are closed. When exists is
// false, the numbers are 0 and the strings are empty.
struct ServiceConfig {
    bool exists;
    DWORD type;
    DWORD start;
    DWORD errorControl;
    std::string image;
    std::string displayName;
};

// A service that cannot be opened or queried looks the same as a missing one. Both handles are
// closed before the return, since an open service handle would hold up a later deletion.
ServiceConfig ConfigOf(const char* name)
{
    ServiceConfig config = { false, 0, 0, 0, "", "" };
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = manager ? OpenServiceA(manager, name, SERVICE_QUERY_CONFIG) : nullptr;
    if (service) {
        // The structure and the strings it points to share this one buffer. 8192 bytes is the
        // largest size the call needs, so there is no first call to ask for the size.
        std::vector<BYTE> block(8192);
        auto* q = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(block.data());
        DWORD needed = 0;
        if (QueryServiceConfigA(service, q, block.size(), &needed)) {
            // The strings are copied here because the pointers lead into block, which is freed at
            // the end of this scope. A null pointer becomes an empty string, as std::string must
            // not be built from null.
            config = { true, q->dwServiceType, q->dwStartType, q->dwErrorControl,
                       q->lpBinaryPathName ? q->lpBinaryPathName : "",
                       q->lpDisplayName ? q->lpDisplayName : "" };
        }
        CloseServiceHandle(service);
    }
    if (manager) CloseServiceHandle(manager);
    return config;
}

class ServiceModel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RemoveService(kName)); }
    void TearDown() override { EXPECT_TRUE(RemoveService(kName)); }
    EngineRun Run(std::vector<std::string> actions, std::vector<int> answers = {})
    {
        // The file name differs from the service name, so the image path shows which of the two
        // was used.
        std::vector<std::string> args = { "-name", kName, "-file", "kvtest" };
        args.insert(args.end(), actions.begin(), actions.end());
        return RunEngine(args, std::move(answers));
    }
    SeamGuard m_guard;
};

TEST_F(ServiceModel, CreateMakesAKernelDriverServiceOfTheDriverFile)
{
    const EngineRun run = Run({ "create" });
    EXPECT_EQ(0, run.status);
    EXPECT_THAT(run.boxes, IsEmpty());
    const ServiceConfig config = ConfigOf(kName);
    ASSERT_TRUE(config.exists);
    EXPECT_EQ(static_cast<DWORD>(SERVICE_KERNEL_DRIVER), config.type);
    EXPECT_EQ(static_cast<DWORD>(SERVICE_AUTO_START), config.start) << "no -startup means automatic";
    EXPECT_EQ(static_cast<DWORD>(SERVICE_ERROR_NORMAL), config.errorControl);
    EXPECT_EQ("\\SystemRoot\\System32\\drivers\\kvtest.SYS", config.image);
    EXPECT_EQ(kName, config.displayName);
}

TEST_F(ServiceModel, StartupLevelsBecomeTheStartType)
{
    // The numbers are the Windows start types from SERVICE_BOOT_START (0) to SERVICE_DISABLED (4).
    // "Demand" has a capital here and is lower case in the next test, so both spellings have to
    // work.
    const struct {
        const char* level;
        DWORD start;
    } cases[] = { { "boot", 0 }, { "system", 1 }, { "automatic", 2 }, { "Demand", 3 }, { "disabled", 4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const EngineRun run = RunEngine({ "-startup", c.level, "-name", kName, "create" });
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(c.start, ConfigOf(kName).start);
        EXPECT_EQ("\\SystemRoot\\System32\\drivers\\KvTestSvc.SYS", ConfigOf(kName).image)
            << "the file name follows the name";
        // Create keeps the settings of an existing service. Without this removal, "system" would
        // read back the 0 of "boot" instead of 1.
        ASSERT_TRUE(RemoveService(kName));
    }
}

TEST_F(ServiceModel, CreateOfAServiceThatExistsKeepsItsSettings)
{
    ASSERT_EQ(0, RunEngine({ "-startup", "demand", "-name", kName, "-file", "first", "create" }).status);
    // Differs from the first create in both start type and file, so overwriting either one would
    // show, as start type 4 instead of 3 or as second.SYS.
    const EngineRun again = RunEngine({ "-startup", "disabled", "-name", kName, "-file", "second", "create" });
    EXPECT_EQ(0, again.status);
    EXPECT_THAT(again.boxes, IsEmpty());
    EXPECT_EQ(static_cast<DWORD>(SERVICE_DEMAND_START), ConfigOf(kName).start);
    EXPECT_EQ("\\SystemRoot\\System32\\drivers\\first.SYS", ConfigOf(kName).image);
}

TEST_F(ServiceModel, StartOfADriverThatCannotLoadShowsWhy)
{
    ASSERT_EQ(0, Run({ "create" }).status);
    // No kvtest.SYS exists. Wine's service manager answers a kernel driver
    // that cannot load with 1114 (Windows says 2 for a missing file).
    const EngineRun run = Run({ "start", "delete" });
    EXPECT_EQ(1, run.status);
    EXPECT_THAT(run.boxes, ElementsAre("Error starting the service KvTestSvc: " + SystemText(ERROR_DLL_INIT_FAILED) + "\n",
                                       "Failed trying to start the driver\n"));
    EXPECT_TRUE(ConfigOf(kName).exists) << "no action runs after a failed one";
    EXPECT_EQ(static_cast<DWORD>(SERVICE_STOPPED), ServiceState(kName));
}

TEST_F(ServiceModel, StopOfAServiceThatIsNotRunningOrMissingIsDone)
{
    // SetUp has removed the service, so this stop finds none. The later one finds a service that
    // was created but never started.
    EngineRun missing = Run({ "stop" });
    EXPECT_EQ(0, missing.status);
    EXPECT_THAT(missing.boxes, IsEmpty());

    ASSERT_EQ(0, Run({ "create" }).status);
    EngineRun stopped = Run({ "stop" });
    EXPECT_EQ(0, stopped.status);
    EXPECT_THAT(stopped.boxes, IsEmpty());
    EXPECT_TRUE(ConfigOf(kName).exists);
}

TEST_F(ServiceModel, DeleteRemovesTheServiceAndDeleteOfAMissingOneIsDone)
{
    ASSERT_EQ(0, Run({ "create" }).status);
    const EngineRun run = Run({ "delete" });
    EXPECT_EQ(0, run.status);
    EXPECT_THAT(run.boxes, IsEmpty());
    EXPECT_FALSE(ConfigOf(kName).exists);
    EXPECT_EQ(1000u, run.slept) << "one pause before the first reopening";

    // With nothing to delete there is nothing to wait for, so the pause total stays 0.
    const EngineRun again = Run({ "delete" });
    EXPECT_EQ(0, again.status);
    EXPECT_THAT(again.boxes, IsEmpty());
    EXPECT_EQ(0u, again.slept);
}

TEST_F(ServiceModel, UninstallStopsAndDeletesAStoppedService)
{
    // The service was never started, so the stop inside uninstall has to count as done for the
    // deletion to follow.
    ASSERT_EQ(0, Run({ "create" }).status);
    const EngineRun run = Run({ "uninstall" });
    EXPECT_EQ(0, run.status);
    EXPECT_THAT(run.boxes, IsEmpty());
    EXPECT_FALSE(ConfigOf(kName).exists);
}

// Without names, NT 4 takes Ostrand's; later versions refuse.
TEST_F(ServiceModel, DefaultNamesOnNt4AndRefusalOnLaterVersions)
{
    // The fixture cleans up only kName, so this test has to clear the default name itself.
    ASSERT_TRUE(RemoveService("Ostrand6"));
    const EngineRun run = RunEngine({ "create" });
    // The settings are read and the service removed before the assertions, so a fatal failure
    // below cannot leave it behind for other tests.
    const ServiceConfig ostrand = ConfigOf("Ostrand6");
    EXPECT_TRUE(RemoveService("Ostrand6"));
    if (GetWindowsCode() == 5) {
        EXPECT_EQ(0, run.status);
        EXPECT_THAT(run.boxes, IsEmpty());
        ASSERT_TRUE(ostrand.exists);
        EXPECT_EQ("\\SystemRoot\\System32\\drivers\\OSTRAND6.SYS", ostrand.image);
        EXPECT_EQ(static_cast<DWORD>(SERVICE_AUTO_START), ostrand.start);
    } else {
        EXPECT_EQ(1, run.status);
        EXPECT_THAT(run.boxes, ElementsAre("You need to use one of the following flags: -inf / -name / -vxd.\n"
                                           "For detailed usage information, run \"osreg\".\n"));
        EXPECT_FALSE(ostrand.exists);
    }
}

}  // namespace
