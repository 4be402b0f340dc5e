// Driver updates: present devices, unplugged ones, ids no device carries
// (the device tree is searched again), and the Windows 2000 prompt.
#include "engine_support.h"
#include "platform/platform.h"
#include "engine/device_ops.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "fake_inf_folder.h"
#include "fake_setupapi.h"

namespace {
const char kId[] = "USB\\VID_5F3C&PID_0101";
// For the tests that never reach the setup library.
const char kInf[] = "C:\\pkg\\Vexo_USBdrv_2008.inf";

class DeviceUpdate : public EngineTest {
protected:
    void SetUp() override
    {
        g_bRebootRequired = false;
        FakeWindowsCode(8);
    }
    FakeSetupApi setup;
    TempInf inf{ "korvel_update.inf", OstrandInf(kId) };
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : setup.calls)
            if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
        return found;
    }
    // The INF path as a caller may write it, with forward slashes.
    std::string ForwardSlashes() const
    {
        std::string path = inf.Path();
        for (char& c : path)
            if (c == '\\') c = '/';
        return path;
    }
};

enum DeviceState { NoDevice, Present, Unplugged };
}

TEST_F(DeviceUpdate, Outcomes)
{
    struct Case {
        const char* name;
        DeviceState device;
        bool wow64;  // a 32-bit program on 64-bit Windows, which refuses it the update
        DWORD updateError;
        BOOL restart;
        CONFIGRET locate, reenumerate;
        bool result;
        const char* errorText;  // the start of the engine error text
        bool reboot;
    };
    const char* const refused = "Error updating the driver (hid:USB\\VID_5F3C&PID_0101) with the INF file: ";
    const Case cases[] = {
        { "updated", Present, false, 0, FALSE, CR_SUCCESS, CR_SUCCESS, true, "", false },
        { "updated, restart", Present, false, 0, TRUE, CR_SUCCESS, CR_SUCCESS, true, "", true },
        { "installed before but unplugged", Unplugged, false, 0, FALSE, CR_SUCCESS, CR_SUCCESS, true,
          "Warning: the device (hid:USB\\VID_5F3C&PID_0101) is not plugged-in.\n", false },
        // 64-bit Windows refuses every 32-bit caller: the INF copy is staged and
        // Windows installs it when the device is plugged in.
        { "under WOW64, 64-bit Windows refuses the update", Present, true, 0, TRUE, CR_SUCCESS, CR_SUCCESS, true, "", false },
        { "under WOW64, unplugged", Unplugged, true, 0, FALSE, CR_SUCCESS, CR_SUCCESS, true, "", false },
        { "update refused", Present, false, ERROR_ACCESS_DENIED, FALSE, CR_SUCCESS, CR_SUCCESS, false, refused,
          false },
        { "update refused under WOW64", Present, true, ERROR_ACCESS_DENIED, FALSE, CR_SUCCESS, CR_SUCCESS,
          false, refused, false },
        { "never seen: search for new hardware", NoDevice, false, 0, FALSE, CR_SUCCESS, CR_SUCCESS, true, "",
          false },
        { "no top device", NoDevice, false, 0, FALSE, CR_FAILURE, CR_SUCCESS, false, "Cannot locate top device: ",
          false },
        { "no rights", NoDevice, false, 0, FALSE, CR_SUCCESS, CR_ACCESS_DENIED, false,
          "You must have administrative privileges to run this install  (CR_ERRCODE 51)\n", false },
        { "search fails", NoDevice, false, 0, FALSE, CR_SUCCESS, CR_FAILURE, false,
          "Cannot reenumerate device tree (CR_ERRCODE 19)\n", false },
    };
    const std::string updateCall = std::string("UpdateDriver ") + kId + " " + inf.Path() + " flags=1 owner=null";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.devices.clear();
        if (c.device != NoDevice) {
            FakeDevice device{ kId };
            if (c.device == Unplugged) device.status = CR_NO_SUCH_DEVINST;
            setup.devices.push_back(device);
        }
        setup.calls.clear();
        AnswerWow64(c.wow64);
        setup.updateError = c.updateError;
        setup.updateRestart = c.restart;
        setup.locateResult = c.locate;
        setup.reenumerateResult = c.reenumerate;
        g_strEngineError = "";
        g_bRebootRequired = false;
        EXPECT_EQ(c.result, UpdateDeviceDriver(kId, ForwardSlashes().c_str()));
        const std::string text = GetEngineErrorText().c_str();
        EXPECT_EQ(c.errorText, text.substr(0, std::string(c.errorText).size())) << text;
        if (c.errorText[0] == '\0') {
            EXPECT_EQ("", text);
        }
        EXPECT_EQ(c.reboot, g_bRebootRequired);
        EXPECT_EQ(std::vector<std::string>{ "CopyOEMInf " + inf.Path() + " media=1 style=4 size=260" },
                  Calls("CopyOEMInf"));
        if (c.device != NoDevice) {
            EXPECT_EQ(std::vector<std::string>{ updateCall }, Calls("UpdateDriver"));
            EXPECT_TRUE(Calls("Locate").empty());
        } else {
            EXPECT_TRUE(Calls("UpdateDriver").empty());
            EXPECT_EQ(std::vector<std::string>{ "Locate (root) flags=0" }, Calls("Locate"));
            EXPECT_EQ(c.locate == CR_SUCCESS ? 1u : 0u, Calls("Reenumerate node=1000 flags=1").size());
        }
        EXPECT_EQ(1, g_nSetupLibRefs) << "the update gives its reference back";
    }
}

TEST_F(DeviceUpdate, TheWow64RefusalCountsOnlyWithTheInfStagedUnderWow64)
{
    // The refusal is a success only because Windows installs the staged INF
    // copy when the device is plugged in: without the copy nothing is
    // installed, and a native program that meets the error has a real failure.
    struct Case {
        const char* name;
        bool wow64;
        DWORD copyError;    // SetupCopyOEMInfA fails with it
        DWORD updateError;  // forced; otherwise Windows' own answer
        bool result;
    };
    const Case cases[] = {
        { "under WOW64, INF staged", true, 0, 0, true },
        { "under WOW64, the INF copy failed", true, ERROR_ACCESS_DENIED, 0, false },
        { "native program, INF staged", false, 0, ERROR_IN_WOW64, false },
        { "native program, the INF copy failed", false, ERROR_ACCESS_DENIED, ERROR_IN_WOW64, false },
        { "native program, updated", false, 0, 0, true },
    };
    const std::string refused = std::string("Error updating the driver (hid:") + kId +
                                ") with the INF file: " + ErrorText(ERROR_IN_WOW64).c_str() + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.devices = { { kId } };
        setup.calls.clear();
        AnswerWow64(c.wow64);
        setup.copyInfError = c.copyError;
        setup.updateError = c.updateError;
        g_strEngineError = "";
        EXPECT_EQ(c.result, UpdateDeviceDriver(kId, inf.Path().c_str()));
        EXPECT_EQ(1u, Calls("UpdateDriver").size());
        const std::string text = GetEngineErrorText().c_str();
        EXPECT_EQ(!c.result, text.find(refused) != std::string::npos) << text;
        EXPECT_EQ(c.copyError != 0, text.find("Warning: cannot copy the INF file for device") != std::string::npos)
            << text;
    }
}

TEST_F(DeviceUpdate, UnderWow64ThePresentDevicesDriverFilesGoToTheNativeFolder)
{
    // Windows refuses a 32-bit program the update (Wine's setup library copies
    // into SysWOW64 instead): the engine copies the driver files itself, with
    // redirection off, so the 64-bit kernel finds them. A native program leaves
    // that to the setup library's update.
    struct Case {
        const char* name;
        bool wow64;
        DWORD commitError;
        bool result;
        int commits;
        bool inUse;  // the earlier driver file is in use: replaced at the next restart
    };
    const Case cases[] = {
        { "under WOW64", true, 0, true, 1, false },
        { "under WOW64, the copy fails", true, ERROR_ACCESS_DENIED, false, 1, false },
        { "native program", false, 0, true, 0, false },
        { "under WOW64, the driver file in use", true, 0, true, 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.devices = { { kId } };
        setup.calls.clear();
        AnswerWow64(c.wow64);
        setup.commitError = c.commitError;
        setup.commitNotices.clear();
        if (c.inUse)
            setup.commitNotices = { { SPFILENOTIFY_FILEOPDELAYED, "C:\\pkg\\", "Vexo_USBdrv64_10_02.sys",
                                      "C:\\windows\\system32\\drivers\\Vexo_USBdrv64_10_02.sys" } };
        g_strEngineError = "";
        g_bRebootRequired = false;
        EXPECT_EQ(c.result, UpdateDeviceDriver(kId, inf.Path().c_str()));
        EXPECT_EQ(c.inUse, g_bRebootRequired);
        EXPECT_EQ(1u, Calls("UpdateDriver").size());
        EXPECT_EQ(c.commits, setup.Count("QueueSection DriverInstall "));
        EXPECT_EQ(c.commits, setup.Count("Commit "));
        const std::string text = GetEngineErrorText().c_str();
        EXPECT_EQ(c.result, text.empty()) << text;
        if (!c.result) {
            EXPECT_EQ("Error copying the driver files of " + inf.Path() + ": " + ErrorText(c.commitError).c_str() +
                          "\n",
                      text);
        }
    }
}

TEST_F(DeviceUpdate, TheInfIsStagedAndANewDeviceFoundByTheSearch)
{
    // The logger is plugged in but Windows has not looked for it yet.
    FakeDevice logger{ kId };
    logger.enumerated = false;
    setup.devices = { logger };
    ASSERT_FALSE(ExistsDeviceInfo(kId));
    EXPECT_TRUE(UpdateDeviceDriver(kId, inf.Path().c_str()));
    EXPECT_STREQ("", GetEngineErrorText().c_str());
    EXPECT_EQ(1u, Calls("Reenumerate node=1000 flags=1").size());
    EXPECT_TRUE(ExistsDeviceInfo(kId)) << "the search found the device";
    // Windows 2000 and later keep the INF as a numbered copy, where Windows
    // finds it for the new device.
    ASSERT_EQ(1u, setup.InfCopiesMade().size());
    const std::string copy = setup.InfCopiesMade()[0];
    EXPECT_EQ(0u, copy.rfind(WindowsInfFolder() + "oem", 0)) << copy;
    std::string staged, original;
    EXPECT_EQ(0u, ReadWholeFile(copy, staged));
    EXPECT_EQ(0u, ReadWholeFile(inf.Path(), original));
    EXPECT_EQ(original, staged);
}

TEST_F(DeviceUpdate, ACopyFailureIsOnlyAWarning)
{
    // Where the update itself succeeds (32-bit Windows, or a native program);
    // under WOW64 an unstaged copy fails the update (see above).
    AnswerWow64(false);
    setup.devices.push_back({ kId });
    setup.copyInfError = ERROR_ACCESS_DENIED;
    EXPECT_TRUE(UpdateDeviceDriver(kId, inf.Path().c_str()));
    // Both messages carry the copy's error text.
    const std::string system = ErrorText(ERROR_ACCESS_DENIED).c_str();
    EXPECT_EQ("Warning: cannot copy INF file " + inf.Path() + " to the INF directory: " + system + "\n" +
                  "Warning: cannot copy the INF file for device (hid:USB\\VID_5F3C&PID_0101): " + system + "\n",
              GetEngineErrorText().c_str());
    EXPECT_EQ(1u, Calls("UpdateDriver").size());
}

namespace {
FakeSetupApi* g_setup = nullptr;
int g_prompts = 0;
// The user plugs the device in (or it vanishes) before answering the prompt.
std::vector<std::pair<CONFIGRET, int>> g_script;
bool g_vanish = false;

int WINAPI PlugInPrompt(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    EXPECT_EQ(nullptr, owner);
    EXPECT_STREQ("Plug in the Device and then Click on \"OK\" button", text);
    EXPECT_STREQ("The Device is not plugged in", caption);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING), type);
    if (static_cast<size_t>(g_prompts) >= g_script.size()) {
        ADD_FAILURE() << "one prompt too many";
        return IDCANCEL;
    }
    const auto step = g_script[g_prompts++];
    g_setup->devices[0].status = step.first;
    if (g_vanish) g_setup->devices[0].gone = true;
    return step.second;
}
}

TEST_F(DeviceUpdate, Windows2000AsksToPlugTheDeviceIn)
{
    struct Case {
        const char* name;
        std::vector<std::pair<CONFIGRET, int>> script;  // the device's status after each prompt, and the answer
        bool vanish;
        bool silent;
        bool updated;
    };
    const Case cases[] = {
        { "plugged in, OK", { { CR_SUCCESS, IDOK } }, false, false, true },
        { "Cancel: updated anyway", { { CR_NO_SUCH_DEVINST, IDCANCEL } }, false, false, true },
        { "OK while still unplugged, then Cancel",
          { { CR_NO_SUCH_DEVINST, IDOK }, { CR_NO_SUCH_DEVINST, IDCANCEL } }, false, false, true },
        { "the device is gone: search for new hardware", { { CR_SUCCESS, IDOK } }, true, false, false },
    };
    FakeWindowsCode(7);
    g_setup = &setup;
    g_Win.MessageBoxA = PlugInPrompt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice device{ kId };
        device.status = CR_NO_SUCH_DEVINST;
        setup.devices = { device };
        setup.calls.clear();
        g_prompts = 0;
        g_script = c.script;
        g_vanish = c.vanish;
        g_bSilent = c.silent;
        EXPECT_TRUE(UpdateDeviceDriverEx(kId, inf.Path().c_str()));
        EXPECT_EQ(static_cast<int>(c.script.size()), g_prompts);
        EXPECT_EQ(c.updated ? 1u : 0u, Calls("UpdateDriver").size());
        EXPECT_EQ(c.updated ? 0u : 1u, Calls("Reenumerate").size());
        EXPECT_TRUE(Calls("SetConfigFlags").empty());
    }
}

TEST_F(DeviceUpdate, LaterWindowsMarkAnUnpluggedDeviceForReinstallation)
{
    // Windows XP that updates drivers for this program (32-bit Windows, or a
    // native program): the update of the unplugged device finds no present device.
    AnswerWow64(false);
    FakeDevice device{ kId };
    device.status = CR_NO_SUCH_DEVINST;
    setup.devices = { device };
    EXPECT_TRUE(UpdateDeviceDriverEx(kId, inf.Path().c_str()));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(std::vector<std::string>{ "SetConfigFlags 0x20" }, Calls("SetConfigFlags"));
    EXPECT_STREQ("Warning: the device (hid:USB\\VID_5F3C&PID_0101) is not plugged-in.\n", GetEngineErrorText().c_str());

    // A present device is simply updated; an unknown one makes Windows search.
    setup.devices[0].status = CR_SUCCESS;
    setup.calls.clear();
    EXPECT_TRUE(UpdateDeviceDriverEx(kId, inf.Path().c_str()));
    EXPECT_EQ(1u, Calls("UpdateDriver").size());
    EXPECT_EQ(inf.Path(), setup.devices[0].driverInf);
    setup.devices.clear();
    setup.calls.clear();
    EXPECT_TRUE(UpdateDeviceDriverEx(kId, inf.Path().c_str()));
    EXPECT_TRUE(Calls("UpdateDriver").empty());
    EXPECT_EQ(1u, Calls("Reenumerate").size());
}

namespace {
HMODULE WINAPI NoLibrary(LPCSTR, HANDLE, DWORD)
{
    ::SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}
}

TEST(DeviceUpdateBinding, NoBindingNoUpdate)
{
    SeamGuard guard;
    g_Win.LoadLibraryExA = NoLibrary;
    ASSERT_EQ(0, g_nSetupLibRefs);
    g_strEngineError = "";
    EXPECT_FALSE(UpdateDeviceDriver(kId, kInf));
    EXPECT_FALSE(UpdateDeviceDriverEx(kId, kInf));
    EXPECT_EQ(0, g_nSetupLibRefs);
    EXPECT_EQ(0u, std::string(GetEngineErrorText().c_str()).find("Cannot load library newdev.dll: "));
}
