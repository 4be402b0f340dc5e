// The INF model against Wine's real SetupAPI: the root device, the INF copy,
// and what Wine 8 cannot do (noted where it is met).
#include "engine_support.h"
#include <fstream>
#include "platform/platform.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "real_devices.h"

namespace {
const char kUsbId[] = "USB\\VID_5F3C&PID_0101";

class RealSetupApi : public EngineTest {
protected:
    void SetUp() override
    {
        RemoveDevices("*OSTRAND6");
        ASSERT_EQ(0, CountDevices("*OSTRAND6")) << "the test starts without the fake device";
        ::DeleteFileA((InfFolder() + "korvel_real.inf").c_str());
    }
    void TearDown() override { RemoveDevices("*OSTRAND6"); }
    TempInf inf{ "korvel_real.inf", OstrandInf(std::string("*OSTRAND6|") + kUsbId) };
};
}

TEST_F(RealSetupApi, InstallTwiceThenUninstall)
{
    // Wine 8's CM_Locate_DevNodeA answers CR_FAILURE, so asking Windows to look
    // for the USB logger (no device carries its id) fails here; on Windows it
    // succeeds and the install reports STATUS_SUCCESS.
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-inf", inf.Path(), "install" }));
    EXPECT_EQ(1, CountDevices("*OSTRAND6")) << "the root device was created";
    // Wine keeps the INF's own name for the copy; Windows names it oemN.inf.
    EXPECT_TRUE(FileExists(InfFolder() + "korvel_real.inf"));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("Cannot locate top device: ")) << boxes[0].text;
    EXPECT_EQ("Failed trying to install the driver\n", boxes[1].text);

    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-inf", inf.Path(), "install" }));
    EXPECT_EQ(1, CountDevices("*OSTRAND6")) << "the second install finds it";

    g_strEngineError = "";
    AnswerBoxes({});
    EXPECT_EQ(STATUS_SUCCESS, RunEngine({ "-inf", inf.Path(), "uninstall" }));
    EXPECT_FALSE(FileExists(InfFolder() + "korvel_real.inf")) << "the INF copy is deleted";
    EXPECT_TRUE(boxes.empty());
    // Wine 8 cannot remove the device: its SetupDiSetClassInstallParamsA fails.
    // The removal itself is shown through the fake table (HardwareIdSteps.Uninstall).
    EXPECT_EQ(1, CountDevices("*OSTRAND6"));
    EXPECT_NE(std::string::npos,
              std::string(GetEngineErrorText().c_str()).find("Error setting install parmas for remove in device: "));
}

TEST_F(RealSetupApi, SilentInstallOfTheFakeDeviceAlone)
{
    const TempInf only("korvel_fake_only.inf", OstrandInf("*OSTRAND6"));
    EXPECT_EQ(STATUS_SUCCESS, RunEngine({ "-silent", "-inf", only.Path(), "install" }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(1, CountDevices("*OSTRAND6"));
    EXPECT_EQ(STATUS_SUCCESS, RunEngine({ "-silent", "-inf", only.Path(), "install" }));
    EXPECT_EQ(1, CountDevices("*OSTRAND6"));
    ::DeleteFileA((InfFolder() + "korvel_fake_only.inf").c_str());
}

TEST_F(RealSetupApi, UninstallLeavesAnotherInfOfTheSameName)
{
    // Another vendor's INF in the INF folder that only shares the name of ours.
    const TempInf ours("korvel_namesake.inf", OstrandInf(kUsbId));
    const std::string other = InfFolder() + "korvel_namesake.inf";
    const std::string otherText = "[Version]\r\nSignature=\"$Windows NT$\"\r\n; another vendor's INF\r\n";
    std::ofstream(other, std::ios::binary) << otherText;
    EXPECT_EQ(STATUS_SUCCESS, RunEngine({ "-inf", ours.Path(), "uninstall" }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(FileExists(other)) << "an INF with other content was deleted";
    ::DeleteFileA(other.c_str());
}
