// The INF model against Wine's real SetupAPI: the root device, the INF copy,
// and what Wine 8 cannot do (noted where it is met).
#include "engine_support.h"
#include <fstream>
#include "platform/platform.h"
#include "engine/engine_main.h"
#include "engine/device_ops.h"
#include "engine/engine_output.h"
#include "engine/setup_binding.h"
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

namespace {
// An INF whose "DriverInstall" copies one file from its own folder into a
// folder of the Windows folder, as the driver package copies its driver.
std::string CopyingInf(const std::string& file)
{
    return "[Version]\r\nSignature=\"$WINDOWS NT$\"\r\nClass=Ostrand\r\n"
           "ClassGuid={5F3C0101-1D3A-4C6E-9B2A-0F0E5D4C3B2A}\r\n\r\n"
           "[SourceDisksNames]\r\n1=\"Korvel test disk\",,,\r\n\r\n"
           "[SourceDisksFiles]\r\n" + file + "=1\r\n\r\n"
           "[DestinationDirs]\r\nDefaultDestDir=10,korvel_copy_target\r\n\r\n"
           "[DriverInstall]\r\nCopyFiles=DriverFiles\r\n\r\n"
           "[DriverFiles]\r\n" + file + "\r\n";
}

class RealFileQueue : public EngineTest {
protected:
    void SetUp() override { ASSERT_TRUE(LoadSetupLibraries()); }
    void TearDown() override
    {
        FreeSetupLibraries();
        ::DeleteFileA(Target().c_str());
        ::RemoveDirectoryA(TargetFolder().c_str());
    }
    static std::string TargetFolder()
    {
        char windows[MAX_PATH] = {};
        ::GetWindowsDirectoryA(windows, MAX_PATH);
        return std::string(windows) + "\\korvel_copy_target";
    }
    static std::string Target() { return TargetFolder() + "\\korvel_driver.sys"; }
};
}

TEST_F(RealFileQueue, ASilentCopyAnswersWinesQueueWithoutABox)
{
    // Wine's default callback, like Windows', asks for a missing source in a
    // dialog, which a silent run would wait on for ever. The silent callback
    // lets Wine's queue copy a present source and stops, with the reason, at
    // a missing one.
    g_bSilent = true;
    const TempInf driver("korvel_driver.sys", "driver bytes");
    const TempInf inf("korvel_copying.inf", CopyingInf("korvel_driver.sys"));
    EXPECT_TRUE(InstallDriverFiles(inf.Path().c_str())) << GetEngineErrorText().c_str();
    EXPECT_TRUE(FileExists(Target()));
    EXPECT_STREQ("", GetEngineErrorText().c_str());

    const TempInf missing("korvel_missing.inf", CopyingInf("korvel_not_there.sys"));
    EXPECT_FALSE(InstallDriverFiles(missing.Path().c_str()));
    const std::string text = GetEngineErrorText().c_str();
    EXPECT_EQ(0u, text.find("Error copying the driver files of " + missing.Path() + ": ")) << text;
    EXPECT_NE(std::string::npos, text.find("korvel_not_there.sys")) << text;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RealFileQueue, ADriverFileInUseIsReplacedAtTheNextRestart)
{
    // The earlier driver may still be loaded: its file cannot be overwritten,
    // and the copy must not fail for that. The new file waits for the restart,
    // which the engine then asks for.
    g_bSilent = true;
    g_bRebootRequired = false;
    const TempInf driver("korvel_driver.sys", "new driver bytes");
    const TempInf inf("korvel_copying.inf", CopyingInf("korvel_driver.sys"));
    ::CreateDirectoryA(TargetFolder().c_str(), nullptr);
    {
        std::ofstream old(Target(), std::ios::binary);
        old << "old driver bytes";
    }
    const char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
    auto pendingRenames = [&]() {
        HKEY key = nullptr;
        std::string value;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return value;
        DWORD size = 0;
        if (::RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS &&
            size > 0) {
            value.resize(size);
            ::RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(&value[0]), &size);
        }
        ::RegCloseKey(key);
        for (char& c : value)
            if (c == '\0') c = '|';
        return value;
    };
    const std::string before = pendingRenames();
    HANDLE held = ::CreateFileA(Target().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_TRUE(InstallDriverFiles(inf.Path().c_str())) << GetEngineErrorText().c_str();
    ::CloseHandle(held);
    EXPECT_STREQ("", GetEngineErrorText().c_str());
    EXPECT_TRUE(g_bRebootRequired) << "a driver file waits for the restart";
    const std::string after = pendingRenames();
    EXPECT_NE(std::string::npos, after.find("korvel_copy_target\\korvel_driver.sys")) << after;
    std::ifstream kept(Target(), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ("old driver bytes", content) << "replaced only at the restart";
    EXPECT_TRUE(boxes.empty());
    // The prefix is not restarted during the run; nothing is left pending.
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        if (before.empty())
            ::RegDeleteValueA(key, "PendingFileRenameOperations");
        ::RegCloseKey(key);
    }
}
