// The logger substitute plugged into Wine's device tree for real: the
// program's logger check finds it, holds it exclusively, and loses it when
// it is unplugged.
#include <windows.h>
#include <setupapi.h>
#include <gtest/gtest.h>
#include <vector>
#include "platform/platform.h"
#include "kdrivers/kdriver_support.h"

namespace {

const GUID kLoggerInterface =
    { 0x3d9e42b7, 0x18c4, 0x4a6f, { 0x9e, 0x21, 0x7b, 0x05, 0xc6, 0xd8, 0xa3, 0xf4 } };

int LoggerCtl(const char* command)
{
    return RunTool("\"" + KdriverFile("loggerctl.exe") + "\" " + command);
}

// The device path of the first present logger interface; empty when none.
std::string FirstLoggerPath()
{
    HDEVINFO set = SetupDiGetClassDevsA(&kLoggerInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) return std::string();
    std::string path;
    SP_DEVICE_INTERFACE_DATA item = {};
    item.cbSize = sizeof item;
    if (SetupDiEnumDeviceInterfaces(set, nullptr, &kLoggerInterface, 0, &item)) {
        std::vector<char> block(1024);
        auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(block.data());
        detail->cbSize = sizeof *detail;
        if (SetupDiGetDeviceInterfaceDetailA(set, &item, detail, block.size(), nullptr, nullptr))
            path = detail->DevicePath;
    }
    SetupDiDestroyDeviceInfoList(set);
    return path;
}

class LoggerSubstitute : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(0, LoggerCtl("status")) << "a logger is plugged in already"; }
    void TearDown() override
    {
        CloseLoggerHandle();
        EXPECT_EQ(0, LoggerCtl("remove"));
        EXPECT_EQ(0u, ServiceState("VexoLoggerTest")) << "the driver service stays behind";
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((SystemDriversFolder() + "vexologger.sys").c_str()));
    }
};

TEST_F(LoggerSubstitute, PluggedInItIsConnectedAndUnpluggedItIsNot)
{
    EXPECT_FALSE(IsLoggerConnected());
    ASSERT_EQ(0, LoggerCtl("plug"));
    EXPECT_TRUE(IsLoggerConnected());
    CloseLoggerHandle();

    ASSERT_EQ(0, LoggerCtl("unplug"));
    EXPECT_FALSE(IsLoggerConnected());

    // Plugged in again, the same driver serves the new device.
    ASSERT_EQ(0, LoggerCtl("plug"));
    EXPECT_TRUE(IsLoggerConnected());
}

TEST_F(LoggerSubstitute, OpensForOneHandleAtATime)
{
    ASSERT_EQ(0, LoggerCtl("plug"));
    const std::string path = FirstLoggerPath();
    ASSERT_FALSE(path.empty());

    ASSERT_TRUE(IsLoggerConnected());
    SetLastError(0xdeadbeef);
    ScopedHandle second(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(second);
    // Windows answers a second open of an exclusive device with 32; the
    // substitute withdraws its interface link instead, since Wine ignores
    // exclusive devices, so the open finds no device.
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
    EXPECT_EQ(1, LoggerCtl("status")) << "the interface stays present while the device is held";

    CloseLoggerHandle();
    EXPECT_EQ(0, LoggerCtl("status")) << "the interface does not come back on the last close";
    EXPECT_TRUE(IsLoggerConnected());
}

}  // namespace
