// Every device of a hardware id removed from Wine's real device tree, and
// nothing else; through the setup-library table, a device Windows refuses to
// remove, one that needs a restart, and a device list that cannot be read.
#include "engine_support.h"
#include <setupapi.h>
#include "engine/device_sweep.h"
#include "engine/engine_output.h"
#include "platform/setup_library.h"
#include "real_devices.h"
#include "support/setup_table_guard.h"

namespace {

const char kLoggerId[] = "USB\\VID_5F3C&PID_0101";
// Another product's devices: a sibling product id, and one whose id only
// begins like the logger's.
const char kSiblingId[] = "USB\\VID_5F3C&PID_0102";
const char kLongerId[] = "USB\\VID_5F3C&PID_01010";

// A device whose hardware id list is `ids` (entries joined by '|').
bool PlantDeviceWithIds(const std::string& ids)
{
    GUID classGuid = { 0xe2d1cdee, 0xb601, 0x4b5d, { 0x80, 0xea, 0x73, 0x9f, 0xcb, 0xa8, 0x02, 0xbf } };
    std::string list = ids + std::string(2, '\0');
    for (char& c : list)
        if (c == '|') c = '\0';
    HDEVINFO set = ::SetupDiCreateDeviceInfoList(&classGuid, nullptr);
    if (set == INVALID_HANDLE_VALUE) return false;
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    const bool planted =
        ::SetupDiCreateDeviceInfoA(set, "VexoLogger", &classGuid, nullptr, nullptr, DICD_GENERATE_ID, &device) &&
        ::SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID, reinterpret_cast<const BYTE*>(list.data()),
                                            static_cast<DWORD>(list.size())) &&
        ::SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &device);
    ::SetupDiDestroyDeviceInfoList(set);
    return planted;
}

class DeviceSweep : public EngineTest {
protected:
    void SetUp() override
    {
        Clean();
        // Two loggers, one listing the id second and in lower case, and the
        // other products' devices.
        ASSERT_TRUE(PlantDeviceWithIds(kLoggerId));
        ASSERT_TRUE(PlantDeviceWithIds("USB\\VID_5F3C&PID_0101&REV_0100|usb\\vid_5f3c&pid_0101"));
        ASSERT_TRUE(PlantDeviceWithIds(kSiblingId));
        ASSERT_TRUE(PlantDeviceWithIds(kLongerId));
        ASSERT_EQ(2, CountDevices(kLoggerId));
    }
    void TearDown() override { Clean(); }
    static void Clean()
    {
        for (const char* id : { kLoggerId, kSiblingId, kLongerId }) RemoveDevices(id);
    }
    void ExpectOthersKept()
    {
        EXPECT_EQ(1, CountDevices(kSiblingId));
        EXPECT_EQ(1, CountDevices(kLongerId));
    }

    std::vector<SweptDevice> swept;
    DWORD error = 0xdeadbeef;
};

TEST_F(DeviceSweep, RemovesEveryDeviceOfTheIdAndNoOther)
{
    ASSERT_TRUE(RemoveEveryDeviceOf(kLoggerId, swept, error));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), error);
    ASSERT_EQ(2u, swept.size());
    for (const SweptDevice& device : swept) {
        EXPECT_EQ(0u, device.instanceId.find("ROOT\\VEXOLOGGER\\")) << device.instanceId;
        EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), device.error);
        EXPECT_FALSE(device.restartNeeded);
    }
    EXPECT_NE(swept[0].instanceId, swept[1].instanceId);
    EXPECT_EQ(0, CountDevices(kLoggerId));
    ExpectOthersKept();

    // Nothing left: nothing to do.
    ASSERT_TRUE(RemoveEveryDeviceOf(kLoggerId, swept, error));
    EXPECT_TRUE(swept.empty());
    EXPECT_TRUE(boxes.empty());
}

// Windows refuses the first removal (a device in use by a program that
// vetoes it) and asks for a restart after the second.
int g_removals = 0;

BOOL WINAPI RefuseFirstRemoval(DI_FUNCTION function, HDEVINFO list, PSP_DEVINFO_DATA device)
{
    if (function == DIF_REMOVE && g_removals++ == 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return ::SetupDiCallClassInstaller(function, list, device);
}

// Windows keeps the parameters of a removed device in the list; Wine drops
// the device from it, so the parameters are answered here.
BOOL WINAPI RestartAfterRemoval(HDEVINFO, PSP_DEVINFO_DATA, PSP_DEVINSTALL_PARAMS_A params)
{
    params->Flags = DI_NEEDREBOOT;
    return TRUE;
}

TEST_F(DeviceSweep, ARefusedDeviceStaysWithItsReasonAndARestartIsPassedOn)
{
    SetupTableGuard table;
    g_removals = 0;
    g_SetupApi.SetupDiCallClassInstaller = RefuseFirstRemoval;
    g_SetupApi.SetupDiGetDeviceInstallParamsA = RestartAfterRemoval;
    g_strEngineError = "";

    ASSERT_TRUE(RemoveEveryDeviceOf(kLoggerId, swept, error));
    ASSERT_EQ(2u, swept.size());
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), swept[0].error);
    EXPECT_FALSE(swept[0].restartNeeded);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), swept[1].error);
    EXPECT_TRUE(swept[1].restartNeeded);
    EXPECT_EQ(1, CountDevices(kLoggerId));
    ExpectOthersKept();
    EXPECT_EQ("Error removing device " + swept[0].instanceId + ": " + ErrorText(ERROR_ACCESS_DENIED).c_str() + "\n",
              std::string(GetEngineErrorText().c_str()));
}

HDEVINFO WINAPI NoDeviceList(const GUID*, PCSTR, HWND, DWORD)
{
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
}

TEST_F(DeviceSweep, AListThatCannotBeReadRemovesNothing)
{
    SetupTableGuard table;
    g_SetupApi.SetupDiGetClassDevsA = NoDeviceList;
    g_strEngineError = "";
    EXPECT_FALSE(RemoveEveryDeviceOf(kLoggerId, swept, error));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY), error);
    EXPECT_TRUE(swept.empty());
    EXPECT_EQ(2, CountDevices(kLoggerId));
    EXPECT_EQ(0u, std::string(GetEngineErrorText().c_str()).find("Error listing the devices: "));
}

}  // namespace
