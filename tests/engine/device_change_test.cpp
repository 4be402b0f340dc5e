// Creating the root device, copying and deleting INF copies, removing and
// switching devices, with failures that Wine cannot produce.
#include "engine_support.h"
#include <fstream>
#include "platform/platform.h"
#include "engine/device_ops.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "fake_setupapi.h"

namespace {
class DeviceChange : public EngineTest {
protected:
    void SetUp() override { g_bRebootRequired = false; }
    FakeSetupApi setup;
    // The engine error text starts with `message` followed by a system text (or nothing).
    void ExpectError(const std::string& message)
    {
        const std::string text = GetEngineErrorText().c_str();
        EXPECT_EQ(message, text.substr(0, message.size())) << text;
    }
};

std::string WindowsInfFolder()
{
    char folder[MAX_PATH] = {};
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\INF\\";
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
}

TEST_F(DeviceChange, CreateRootDevice)
{
    const GUID guid = { 0x5F3C0101, 0x1D3A, 0x4C6E, { 0x9B, 0x2A, 0x0F, 0x0E, 0x5D, 0x4C, 0x3B, 0x2A } };
    ASSERT_TRUE(CreateRootDevice("*OSTRAND6", "Ostrand", guid));
    const std::vector<std::string> expected = { "CreateList", "CreateDevice Ostrand flags=1",
                                                "SetHardwareId *OSTRAND6", "ClassInstaller 25", "DestroyList" };
    EXPECT_EQ(expected, setup.calls);
    EXPECT_EQ(std::vector<BYTE>({ '*', 'O', 'S', 'T', 'R', 'A', 'N', 'D', '6', 0, 0 }), setup.lastIdsWritten);
    EXPECT_TRUE(ExistsDeviceInfo("*OSTRAND6"));
    EXPECT_STREQ("", GetEngineErrorText().c_str());

    struct Case {
        DWORD FakeSetupApi::*error;
        DI_FUNCTION failingInstaller;
        const char* message;
    };
    const Case cases[] = {
        { &FakeSetupApi::createListError, 0, "Error creating empty device info list: " },
        { &FakeSetupApi::createInfoError, 0, "Error creating device info element: " },
        { &FakeSetupApi::setIdsError, 0, "Error creating device hardware id property: " },
        { nullptr, DIF_REGISTERDEVICE, "Error calling class installer register: " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        setup.devices.clear();
        if (c.error) setup.*c.error = ERROR_ACCESS_DENIED;
        if (c.failingInstaller) setup.installerError[c.failingInstaller] = ERROR_ACCESS_DENIED;
        g_strEngineError = "before\n";
        EXPECT_FALSE(CreateRootDevice("*OSTRAND6", "Ostrand", guid));
        ExpectError(std::string("before\n") + c.message);
        EXPECT_NE('\n', GetEngineErrorText().c_str()[8 + std::string(c.message).size()]) << "a system text follows";
        EXPECT_FALSE(ExistsDeviceInfo("*OSTRAND6"));
        if (c.error) setup.*c.error = 0;
        setup.installerError.clear();
    }
}

TEST_F(DeviceChange, CopyInfToInfDir)
{
    EXPECT_TRUE(CopyInfToInfDir("C:\\pkg\\a.inf"));
    EXPECT_EQ(std::vector<std::string>{ "CopyOEMInf C:\\pkg\\a.inf media=1 style=4 size=260" }, setup.calls);
    setup.copyInfError = ERROR_FILE_NOT_FOUND;
    ::SetLastError(0);
    EXPECT_FALSE(CopyInfToInfDir("C:\\pkg\\a.inf"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), ::GetLastError()) << "kept for the caller";
    ExpectError("Warning: cannot copy INF file C:\\pkg\\a.inf to the INF directory: ");
}

TEST_F(DeviceChange, InstallDriverFilesCommitsTheDriverInstallSection)
{
    const TempInf inf("korvel_files.inf", OstrandInf("*OSTRAND6"));
    std::string forward = inf.Path();
    for (char& ch : forward)
        if (ch == '\\') ch = '/';
    ASSERT_TRUE(InstallDriverFiles(forward.c_str()));
    const std::vector<std::string> expected = {
        "OpenQueue", "QueueSection DriverInstall layout=00000000 root=(none) flags=0x2000",
        "InitCallback owner=00000000", "Commit default=1 context=00007171", "TermCallback", "CloseQueue",
    };
    EXPECT_EQ(expected, setup.calls);

    // A missing INF replaces the error text instead of adding to it.
    setup.calls.clear();
    g_strEngineError = "earlier text\n";
    EXPECT_FALSE(InstallDriverFiles("C:/nowhere/missing.inf"));
    ExpectError("Failed opening INF file C:\\nowhere\\missing.inf line 0: ");
    EXPECT_TRUE(setup.calls.empty());
}

TEST_F(DeviceChange, DeleteInfCopy)
{
    // The INF folder's namesake of the package INF and its PNF.
    const std::string inf = WindowsInfFolder() + "korvel_delete.inf", pnf = WindowsInfFolder() + "korvel_delete.PNF";
    std::ofstream(inf) << "[Version]\n";
    std::ofstream(pnf) << "pnf";
    EXPECT_TRUE(DeleteInfCopy("D:\\package\\korvel_delete.inf"));
    EXPECT_FALSE(Exists(inf));
    EXPECT_FALSE(Exists(pnf));
    EXPECT_STREQ("", GetEngineErrorText().c_str());

    // Without the INF copy: 32-bit Windows reports it and leaves the PNF alone.
    std::ofstream(pnf) << "pnf";
    const bool deleted = DeleteInfCopy("D:\\package\\korvel_delete.inf");
    if (Is64BitWindows()) {
        EXPECT_TRUE(deleted);
        EXPECT_STREQ("", GetEngineErrorText().c_str());
        EXPECT_FALSE(Exists(pnf));
    } else {
        EXPECT_FALSE(deleted);
        ExpectError("inf copy cannot be deleted, error deleting the file " + inf + ": ");
        EXPECT_TRUE(Exists(pnf));
        ::DeleteFileA(pnf.c_str());
    }
}

TEST_F(DeviceChange, RemoveDevice)
{
    struct Case {
        const char* name;
        bool sticky;
        std::map<int, DWORD> setParamsError;
        DWORD removeError;
        DWORD getParamsError;
        DWORD installFlags;
        bool result;
        const char* message;
        int searches;  // device lists made after the first search
        bool reboot;
    };
    const Case cases[] = {
        { "removed", false, {}, 0, 0, 0, true, "", 1, false },
        { "restart needed", false, {}, 0, 0, DI_NEEDRESTART, true, "", 1, true },
        { "reboot needed", false, {}, 0, 0, DI_NEEDREBOOT, true, "", 1, true },
        { "never leaves the list", true, {}, 0, 0, 0, false, "Timeout expired for removing device *OSTRAND6\n", 15,
          false },
        // What Wine 8 does: its SetupDiSetClassInstallParamsA fails.
        { "parameters refused", false, { { 0, ERROR_INVALID_PARAMETER } }, 0, 0, 0, false,
          "Error setting install parmas for remove in device: ", 0, false },
        { "class installer fails", false, {}, ERROR_ACCESS_DENIED, 0, 0, false, "Error removing device: ", 0, false },
        { "install parameters unreadable", false, {}, 0, ERROR_ACCESS_DENIED, 0, false,
          "Error getting install parmas for remove in device: ", 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice device{ "*OSTRAND6" };
        device.sticky = c.sticky;
        setup.devices = { { "PCI\\X" }, device };
        setup.calls.clear();
        setup.setParamsError = c.setParamsError;
        setup.setParamsCalls = 0;
        setup.installerError.clear();
        if (c.removeError) setup.installerError[DIF_REMOVE] = c.removeError;
        setup.getParamsError = c.getParamsError;
        setup.installFlags = c.installFlags;
        g_strEngineError = "";
        g_bRebootRequired = false;
        slept = 0;
        EXPECT_EQ(c.result, RemoveDevice("*OSTRAND6"));
        ExpectError(c.message);
        EXPECT_EQ(1 + c.searches, setup.Count("GetClassDevs"));
        EXPECT_EQ(c.sticky ? 1500u : 0u, slept) << "15 pauses of 100 ms";
        EXPECT_EQ(c.reboot, g_bRebootRequired);
        if (c.message[0] == '\0' || c.sticky) {
            EXPECT_EQ(1, setup.Count("SetParams remove scope=1 profile=0 size=" +
                                     std::to_string(sizeof(SP_REMOVEDEVICE_PARAMS))));
            EXPECT_EQ(1, setup.Count("ClassInstaller 5"));
        }
    }
}

TEST_F(DeviceChange, RemoveOrChangeADeviceNobodyCarries)
{
    for (int change = 0; change < 3; ++change) {
        setup.devices = { { "PCI\\X" } };
        g_strEngineError = "";
        const bool result = change == 0 ? RemoveDevice("*OSTRAND6") : ChangeDeviceState("*OSTRAND6", change);
        if (Is64BitWindows()) {
            EXPECT_TRUE(result);
            EXPECT_STREQ("", GetEngineErrorText().c_str());
        } else {
            EXPECT_FALSE(result);
            ExpectError("Error finding the device *OSTRAND6: ");
        }
        EXPECT_EQ(0, setup.Count("SetParams"));
    }
}

TEST_F(DeviceChange, ChangeDeviceState)
{
    const std::string size = std::to_string(sizeof(SP_PROPCHANGE_PARAMS));
    for (DWORD state : { DICS_ENABLE, DICS_DISABLE }) {
        setup.devices = { { "USB\\VID_5F3C&PID_0101" } };
        setup.calls.clear();
        EXPECT_TRUE(ChangeDeviceState("USB\\VID_5F3C&PID_0101", state));
        const std::string s = std::to_string(state);
        const std::vector<std::string> expected = {
            "GetClassDevs flags=4",
            "SetParams change state=" + s + " scope=1 profile=0 size=" + size,
            "SetParams change state=" + s + " scope=2 profile=0 size=" + size,
            "ClassInstaller 18",
            "DestroyList",
        };
        EXPECT_EQ(expected, setup.calls);
    }

    struct Case {
        std::map<int, DWORD> setParamsError;
        DWORD installerError;
        DWORD getParamsError;
        DWORD installFlags;
        bool result;
        const char* message;
        bool reboot;
    };
    const Case cases[] = {
        { { { 0, ERROR_INVALID_PARAMETER } }, 0, 0, 0, false,
          "Error setting the install parameters for device USB\\1 (GLOBAL): ", false },
        { { { 1, ERROR_INVALID_PARAMETER } }, 0, 0, 0, false,
          "Error setting the install parameters for device USB\\1 (SPECIFIC): ", false },
        { {}, ERROR_ACCESS_DENIED, 0, 0, false, "Error changing the device status for device USB\\1: ", false },
        { {}, 0, ERROR_ACCESS_DENIED, 0, false, "Error getting the install parameters for device USB\\1: ", false },
        { {}, 0, 0, DI_NEEDREBOOT, true, "", true },
        { {}, 0, 0, DI_NEEDRESTART, true, "", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        setup.devices = { { "USB\\1" } };
        setup.setParamsError = c.setParamsError;
        setup.setParamsCalls = 0;
        setup.installerError.clear();
        if (c.installerError) setup.installerError[DIF_PROPERTYCHANGE] = c.installerError;
        setup.getParamsError = c.getParamsError;
        setup.installFlags = c.installFlags;
        g_strEngineError = "";
        g_bRebootRequired = false;
        EXPECT_EQ(c.result, ChangeDeviceState("USB\\1", DICS_DISABLE));
        ExpectError(c.message);
        EXPECT_EQ(c.reboot, g_bRebootRequired);
    }
}
