// The action words: order, repeats, words that are no action, unsupported
// actions, a failure that stops the rest, and the status they add up to.
#include "engine_support.h"
#include "platform/platform.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "fake_setupapi.h"
#include "ostrand_fake.h"

namespace {
const char kUsbId[] = "USB\\VID_5F3C&PID_0101";

HMODULE WINAPI RefuseLoad(LPCSTR, HANDLE, DWORD)
{
    ::SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

class EngineActions : public EngineTest {
protected:
    void SetUp() override { FakeWindowsCode(8); }
    FakeSetupApi setup;
    OstrandFake ostrand;
};
}

TEST_F(EngineActions, WordsRunInOrder)
{
    const TempInf inf("korvel_actions.inf", OstrandInf(kUsbId));
    setup.devices.push_back({ kUsbId });
    struct Case {
        std::vector<std::string> words;
        int status;
        std::vector<std::string> texts;
        int updates;
    };
    const Case cases[] = {
        { { "install", "install" }, STATUS_SUCCESS, {}, 2 },
        { { "INSTALL" }, STATUS_SUCCESS, {}, 1 },
        { { "bogus", "install" }, STATUS_SUCCESS, { "Invalid parameter bogus\n" }, 1 },
        { { "install", "bogus" }, STATUS_SUCCESS, { "Invalid parameter bogus\n" }, 1 },
        { { "bogus" }, STATUS_FAILURE, { "Invalid parameter bogus\n" }, 0 },
        { { "start" }, STATUS_SUCCESS, { "start: unsupported action for this driver\n" }, 0 },
        { { "Stop", "install" }, STATUS_SUCCESS, { "Stop: unsupported action for this driver\n" }, 1 },
        { { "install", "create" }, STATUS_SUCCESS, { "create: unsupported action for this driver\n" }, 1 },
        { { "update", "delete", "enable" }, STATUS_SUCCESS, { "delete: unsupported action for this driver\n" }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " ...");
        AnswerBoxes({});
        setup.calls.clear();
        std::vector<std::string> args = { "-inf", inf.Path() };
        args.insert(args.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(c.status, RunEngine(args));
        EXPECT_EQ(c.texts, Texts());
        EXPECT_EQ(c.updates, setup.Count("UpdateDriver"));
    }
}

TEST_F(EngineActions, AFailedActionStopsTheRest)
{
    // The enable fails: no device carries the id. Only a 32-bit program on
    // 64-bit Windows, whose search may miss native devices, lets that pass.
    const TempInf inf("korvel_actions.inf", OstrandInf(kUsbId));
    for (const bool wow64 : { false, true }) {
        SCOPED_TRACE(wow64 ? "under WOW64" : "native program or 32-bit Windows");
        AnswerWow64(wow64);
        AnswerBoxes({});
        setup.calls.clear();
        const int status = RunEngine({ "-inf", inf.Path(), "enable", "install" });
        if (wow64) {
            EXPECT_EQ(STATUS_SUCCESS, status);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(1, setup.Count("Locate")) << "the install ran";
            continue;
        }
        EXPECT_EQ(STATUS_FAILURE, status);
        ASSERT_EQ(2u, boxes.size());
        EXPECT_EQ(0u, boxes[0].text.find("Error finding the device USB\\VID_5F3C&PID_0101: ")) << boxes[0].text;
        EXPECT_EQ("Failed trying to enable the driver\n", boxes[1].text);
        EXPECT_EQ(0, setup.Count("CopyOEMInf")) << "the install was not attempted";
    }
}

TEST_F(EngineActions, UninstallThatFailsStopsTheInstall)
{
    // Ostrand stays busy and the user gives up: the uninstall fails.
    const TempInf inf("korvel_actions.inf", OstrandInf(kUsbId + std::string("|*OSTRAND6")));
    setup.devices.push_back({ kUsbId });
    setup.devices.push_back({ "*OSTRAND6" });
    for (bool restart : { false, true }) {
        SCOPED_TRACE(restart ? "restart requested on the way" : "no restart");
        ostrand.Reply({ { 2, 0 } });
        AnswerBoxes({ IDCANCEL });
        setup.calls.clear();
        setup.installFlags = restart ? DI_NEEDREBOOT : 0;
        // A failure stays a failure; the restart request is kept beside it.
        // Ostrand stays loaded until Windows restarts, so a restart is
        // requested whether or not the removal of the USB device asked.
        EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-inf", inf.Path(), "uninstall", "install" }));
        EXPECT_TRUE(g_bRebootRequired);
        ASSERT_EQ(2u, boxes.size());
        EXPECT_EQ("OSREG Error", boxes[0].caption);
        EXPECT_EQ("Failed trying to uninstall the driver\n", boxes[1].text);
        EXPECT_EQ(1, setup.Count("SetParams remove")) << "only the USB device was removed";
        EXPECT_EQ(0, setup.Count("UpdateDriver"));
        EXPECT_EQ(1, ostrand.Queries());
        setup.devices[0].gone = false;
    }
}

TEST_F(EngineActions, TheRestartFlagIsClearedAtEveryEntry)
{
    const TempInf inf("korvel_actions.inf", OstrandInf(kUsbId));
    setup.devices.push_back({ kUsbId });
    // The update's restart answer: 64-bit Windows refuses the update to a
    // program under WOW64 before any restart is asked, so this one is native
    // (or on 32-bit Windows).
    AnswerWow64(false);
    setup.updateRestart = TRUE;
    EXPECT_EQ(STATUS_REBOOT_REQUIRED, RunEngine({ "-inf", inf.Path(), "install" }));
    setup.updateRestart = FALSE;
    EXPECT_EQ(STATUS_SUCCESS, RunEngine({ "-inf", inf.Path(), "install" }));
}

TEST_F(EngineActions, TheErrorTextKeepsGrowingAcrossEngineCalls)
{
    // Two installations that fail in one process: the second box shows both failures.
    const TempInf inf("korvel_actions.inf", OstrandInf(kUsbId));
    setup.locateResult = CR_FAILURE;
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-inf", inf.Path(), "install" }));
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-inf", inf.Path(), "install" }));
    ASSERT_EQ(4u, boxes.size());
    const std::string first = boxes[0].text, second = boxes[2].text;
    EXPECT_EQ(0u, first.find("Cannot locate top device: ")) << first;
    EXPECT_EQ(first + first, second);
    EXPECT_EQ("Failed trying to install the driver\n", boxes[3].text);
}

TEST_F(EngineActions, InitFailureOfTheInfModel)
{
    const TempInf inf("korvel_actions.inf", OstrandInf(kUsbId));
    // The binding is held by the fake table; release it so that Init really loads.
    SetupApiTable table = g_SetupApi;
    FreeSetupLibraries();
    g_Win.LoadLibraryExA = RefuseLoad;
    g_strEngineError = "earlier\n";
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-inf", inf.Path(), "install" }));
    EXPECT_EQ(0, g_nSetupLibRefs);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("Cannot load dynamic functions: earlier\nCannot load library newdev.dll: "))
        << boxes[0].text;
    EXPECT_EQ("Initializing driver failed\n", boxes[1].text);
    g_Win.LoadLibraryExA = RealWin().LoadLibraryExA;
    ASSERT_TRUE(LoadSetupLibraries());
    g_SetupApi = table;
}
