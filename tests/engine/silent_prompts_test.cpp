// A silent engine never waits for a box that nobody answers: every setup-
// library call it makes is told not to ask, and a step that would have
// needed the user fails with the reason instead. An engine with a user at
// the screen lets Windows ask, as before.
#include "engine_support.h"
#include <functional>
#include "platform/platform.h"
#include "engine/device_ops.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "engine/setup_binding.h"
#include "fake_setupapi.h"
#include "support/recording_log_sink.h"

namespace {
const char kId[] = "USB\\VID_5F3C&PID_0101";

class SilentPrompts : public EngineTest {
protected:
    void SetUp() override
    {
        g_bRebootRequired = false;
        FakeWindowsCode(8);
        AnswerWow64(false);
    }
    FakeSetupApi setup;
    TempInf inf{ "korvel_silent_prompts.inf", OstrandInf(kId) };
    std::string ErrorTextNow() const { return GetEngineErrorText().c_str(); }
};

// The calls that begin with one of the prefixes, in order.
std::vector<std::string> Only(const std::vector<std::string>& calls, std::vector<std::string> prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& call : calls)
        for (const std::string& prefix : prefixes)
            if (call.compare(0, prefix.size(), prefix) == 0) kept.push_back(call);
    return kept;
}
}

// Windows would ask (whether to trust the publisher, for a missing file):
// told not to, it refuses, and the silent engine reports why.
TEST_F(SilentPrompts, ADriverUpdateThatWouldAskFailsWithItsReason)
{
    struct Case {
        const char* name;
        bool silent;
        bool result;
        unsigned long flags;
        size_t boxes;
    };
    const Case cases[] = {
        { "silent", true, false, INSTALLFLAG_FORCE | INSTALLFLAG_NONINTERACTIVE, 0 },
        { "with a user", false, true, INSTALLFLAG_FORCE, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.devices = { { kId } };
        setup.updateNeedsUser = true;
        setup.calls.clear();
        boxes.clear();
        g_bSilent = c.silent;
        g_strEngineError = "";
        EXPECT_EQ(c.result, UpdateDeviceDriver(kId, inf.Path().c_str()));
        EXPECT_EQ(1, setup.Count("UpdateDriver " + std::string(kId) + " " + inf.Path() + " flags=" +
                                 std::to_string(c.flags) + " owner=null"));
        EXPECT_EQ(c.boxes, boxes.size());
        if (!c.result) {
            EXPECT_EQ("Error updating the driver (hid:" + std::string(kId) +
                          "): Windows needed an answer from the user, which a silent installation cannot give: " +
                          ErrorText(ERROR_REQUIRES_INTERACTIVE_WINDOWSTATION).c_str() + "\n",
                      ErrorTextNow());
        }
    }
}

// The same through the engine's entry, as the unattended installation calls
// it: a failure, no box, and the reason in the log.
TEST_F(SilentPrompts, TheSilentInstallFailsAndLogsWhy)
{
    setup.devices = { { kId } };
    setup.updateNeedsUser = true;
    LogLines().clear();
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-silent", "-inf", inf.Path(), "-log", "C:\\korvel.log", "install" }));
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    std::string logged;
    for (const std::string& line : LogLines()) logged += line;
    EXPECT_NE(std::string::npos, logged.find("Windows needed an answer from the user")) << logged;
    EXPECT_NE(std::string::npos, logged.find("Failed trying to install the driver\n")) << logged;
    EXPECT_EQ("STATUS_FAILURE\n", LogLinesStartingWith("STATUS_").at(0));
}

// Windows 2000 knows the device but it is not plugged in: the user may plug
// it in. A silent engine cannot ask, so the update fails, with the reason.
TEST_F(SilentPrompts, Windows2000sPlugInPromptIsNeverShownToASilentEngine)
{
    FakeWindowsCode(7);
    FakeDevice device{ kId };
    device.status = CR_NO_SUCH_DEVINST;
    setup.devices = { device };
    g_bSilent = true;
    g_strEngineError = "";
    EXPECT_FALSE(UpdateDeviceDriverEx(kId, inf.Path().c_str()));
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_EQ(0, setup.Count("UpdateDriver"));
    EXPECT_EQ(0, setup.Count("Reenumerate"));
    EXPECT_EQ("The device (hid:" + std::string(kId) +
                  ") is not plugged in, and a silent installation cannot ask for it.\n",
              ErrorTextNow());
}

// Every class installer a silent engine calls is told DI_QUIETINSTALL first;
// one that cannot be told is not called.
TEST_F(SilentPrompts, ClassInstallersAreToldNotToAsk)
{
    const GUID classGuid = { 0x5f3c0101, 0x1d3a, 0x4c6e, { 0x9b, 0x2a, 0x0f, 0x0e, 0x5d, 0x4c, 0x3b, 0x2a } };
    struct Step {
        const char* name;
        std::function<bool()> run;
        const char* installer;
    };
    const Step steps[] = {
        { "create the root device", [&] { return CreateRootDevice("*OSTRAND6", "Ostrand", classGuid); },
          "ClassInstaller 25" },
        { "remove a device", [&] { return RemoveDevice(kId); }, "ClassInstaller 5" },
        { "disable a device", [&] { return ChangeDeviceState(kId, DICS_DISABLE); }, "ClassInstaller 18" },
    };
    const std::string quiet = "SetInstallParams flags=0x800000";
    for (const Step& step : steps) {
        for (bool silent : { true, false }) {
            SCOPED_TRACE(std::string(step.name) + (silent ? ", silent" : ", with a user"));
            setup.devices = { { kId } };
            setup.calls.clear();
            setup.setInstallParamsError = 0;
            g_bSilent = silent;
            g_strEngineError = "";
            step.run();
            const std::vector<std::string> told = Only(setup.calls, { "SetInstallParams", "ClassInstaller" });
            if (silent)
                EXPECT_EQ((std::vector<std::string>{ quiet, step.installer }), told);
            else
                EXPECT_EQ(std::vector<std::string>{ step.installer }, told);
        }
        SCOPED_TRACE(std::string(step.name) + ", the parameters refused");
        setup.devices = { { kId } };
        setup.calls.clear();
        setup.setInstallParamsError = ERROR_INVALID_FLAGS;
        g_bSilent = true;
        g_strEngineError = "";
        EXPECT_FALSE(step.run());
        EXPECT_EQ(0, setup.Count("ClassInstaller"));
        EXPECT_EQ("Cannot keep the device installation from asking the user: " +
                      std::string(ErrorText(ERROR_INVALID_FLAGS).c_str()) + "\n",
                  ErrorTextNow());
    }
}

// Where the setup library has a non-interactive mode (Windows XP and later;
// Wine has it too), a silent engine's binding switches it on.
TEST(SilentSetupLibrary, TheBindingOfASilentEngineSwitchesOffEveryBox)
{
    ASSERT_EQ(0, g_nSetupLibRefs) << "the test needs the first binding";
    const bool wasSilent = g_bSilent;
    // Silent engine calls of earlier tests left the mode on in this process.
    ::SetupSetNonInteractiveMode(FALSE);
    for (bool silent : { false, true }) {
        SCOPED_TRACE(silent ? "silent" : "with a user");
        g_bSilent = silent;
        ASSERT_TRUE(LoadSetupLibraries());
        using GetMode = BOOL(WINAPI*)();
        const auto getMode = reinterpret_cast<GetMode>(
            reinterpret_cast<void (*)()>(::GetProcAddress(g_hSetupApiLib, "SetupGetNonInteractiveMode")));
        ASSERT_NE(nullptr, getMode);
        EXPECT_EQ(silent ? TRUE : FALSE, getMode());
        // The library stays loaded by this program's own import: the mode is put back.
        ::SetupSetNonInteractiveMode(FALSE);
        FreeSetupLibraries();
    }
    g_bSilent = wasSilent;
}
