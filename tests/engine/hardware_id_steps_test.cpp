// The per-device steps of the INF model: the Ostrand fake device created when
// missing, removed again when its update fails, the busy check before it is
// touched, and the engine error text shown when a device operation fails.
#include "engine_support.h"
#include "platform/platform.h"
#include "engine/driver_wdm.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "fake_setupapi.h"
#include "ostrand_fake.h"

namespace {
const char kUsbId[] = "USB\\VID_5F3C&PID_0101";

class HardwareIdSteps : public EngineTest {
protected:
    void SetUp() override
    {
        FakeWindowsCode(8);
        g_bRebootRequired = false;
    }
    FakeSetupApi setup;
    OstrandFake ostrand;
    TempInf inf{ "korvel_steps.inf", OstrandInf(std::string("*OSTRAND6|") + kUsbId) };

    int Run(int (CDriverWDM::*action)())
    {
        CDriverWDM driver(inf.Path().c_str());
        EXPECT_TRUE(driver.Init());
        return (driver.*action)();
    }
    std::vector<std::string> Updates() const
    {
        std::vector<std::string> ids;
        for (const std::string& call : setup.calls)
            if (call.rfind("UpdateDriver ", 0) == 0) ids.push_back(call.substr(13, call.find(' ', 13) - 13));
        return ids;
    }
};
}

TEST_F(HardwareIdSteps, InstallCreatesTheFakeDeviceOnce)
{
    setup.devices.push_back({ kUsbId });
    EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Install));
    EXPECT_EQ(1, setup.Count("CreateDevice Ostrand flags=1"));
    EXPECT_EQ((std::vector<std::string>{ "*OSTRAND6", kUsbId }), Updates());

    setup.calls.clear();
    EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Install));
    EXPECT_EQ(0, setup.Count("CreateDevice")) << "the second install finds it";
    EXPECT_EQ(2u, Updates().size());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HardwareIdSteps, AFailedCreationStopsTheInstall)
{
    setup.createInfoError = ERROR_ACCESS_DENIED;
    g_strEngineError = "earlier warning\n";
    EXPECT_EQ(ACTION_FAILED, Run(&CDriverWDM::Install));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("earlier warning\nError creating device info element: ")) << boxes[0].text;
    EXPECT_EQ(MB_ICONERROR, boxes[0].type & MB_ICONMASK);
    EXPECT_TRUE(Updates().empty());
}

TEST_F(HardwareIdSteps, AFailedUpdateRemovesTheFakeDevice)
{
    // A refusal other than 64-bit Windows' refusal of a 32-bit caller is a
    // failure on every Windows.
    setup.devices.push_back({ kUsbId });
    setup.updateError = ERROR_ACCESS_DENIED;
    EXPECT_EQ(ACTION_FAILED, Run(&CDriverWDM::Install));
    EXPECT_EQ(std::vector<std::string>{ "*OSTRAND6" }, Updates()) << "the USB id is not processed";
    EXPECT_EQ(1, setup.Count("SetParams remove"));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("Error updating the driver (hid:*OSTRAND6) with the INF file: "));
}

TEST_F(HardwareIdSteps, BusyOstrandDuringInstall)
{
    // Cancel: the new files are copied for the next start of Windows and the walk goes on.
    // Not under WOW64, where the logger's update copies the files once more.
    AnswerWow64(false);
    setup.devices.push_back({ kUsbId });
    ostrand.Reply({ { 2, 0 } });
    AnswerBoxes({ IDCANCEL });
    EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Install));
    EXPECT_TRUE(g_bRebootRequired);
    EXPECT_EQ(1, setup.Count("QueueSection DriverInstall"));
    EXPECT_EQ(1, setup.Count("Commit"));
    EXPECT_EQ(0, setup.Count("CreateDevice"));
    EXPECT_EQ(std::vector<std::string>{ kUsbId }, Updates());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("OSREG Error", boxes[0].caption);

    // Retry once the applications are closed: the install goes on normally.
    g_bRebootRequired = false;
    setup.calls.clear();
    ostrand.Reply({ { 3, 0 }, { 1, 0 } });
    AnswerBoxes({ IDRETRY });
    EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Install));
    EXPECT_FALSE(g_bRebootRequired);
    EXPECT_EQ(0, setup.Count("QueueSection"));
    EXPECT_EQ(1, setup.Count("CreateDevice"));
    EXPECT_EQ(1u, boxes.size());
}

TEST_F(HardwareIdSteps, BusyOstrandAndTheFilesCannotBeCopied)
{
    // Cancel, and the copy of the new files fails too: nothing is in place for
    // the next start of Windows, so the install fails with the reason shown.
    struct Case {
        const char* name;
        DWORD queueError, commitError;
        const char* message;
    };
    const Case cases[] = {
        { "the copy fails", 0, ERROR_ACCESS_DENIED, "Error copying the driver files of " },
        { "the user cancels the copy", 0, ERROR_CANCELLED, "Error copying the driver files of " },
        { "the section cannot be queued", ERROR_SECTION_NOT_FOUND, 0, "Error queueing the driver files of " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.devices = { { kUsbId } };
        setup.calls.clear();
        setup.queueError = c.queueError;
        setup.commitError = c.commitError;
        ostrand.Reply({ { 2, 0 } });
        AnswerBoxes({ IDCANCEL });
        g_strEngineError = "earlier warning\n";
        g_bRebootRequired = false;
        EXPECT_EQ(ACTION_FAILED, Run(&CDriverWDM::Install));
        EXPECT_TRUE(g_bRebootRequired);
        EXPECT_TRUE(Updates().empty()) << "the walk stopped at the fake device";
        ASSERT_EQ(2u, boxes.size());
        EXPECT_EQ("OSREG Error", boxes[0].caption);
        const std::string expected = std::string("earlier warning\n") + c.message + inf.Path() + ": ";
        EXPECT_EQ(expected, boxes[1].text.substr(0, expected.size())) << boxes[1].text;
        EXPECT_EQ(MB_ICONERROR, boxes[1].type & MB_ICONMASK);
    }
}

TEST_F(HardwareIdSteps, BusyOstrandThroughTheEntryAsksForARestart)
{
    setup.devices.push_back({ kUsbId });
    ostrand.Reply({ { 1, 4 } });
    AnswerBoxes({ IDCANCEL });
    EXPECT_EQ(STATUS_REBOOT_REQUIRED, RunEngine({ "-inf", inf.Path(), "install" }));
    EXPECT_EQ(1u, boxes.size());
}

TEST_F(HardwareIdSteps, BusyOstrandInASilentRunCopiesWithoutABox)
{
    // Nobody answers a box in a silent run: the busy prompt is not shown, and
    // a driver file that cannot be copied fails the run with its reason.
    setup.devices.push_back({ kUsbId });
    setup.commitNotices = { { SPFILENOTIFY_COPYERROR, "C:\\pkg\\", "Vexo_USBdrv64_10_02.sys",
                              "C:\\windows\\system32\\drivers\\Vexo_USBdrv64_10_02.sys", ERROR_ACCESS_DENIED } };
    ostrand.Reply({ { 2, 0 } });
    g_strEngineError = "";
    EXPECT_EQ(STATUS_FAILURE, RunEngine({ "-silent", "-inf", inf.Path(), "install" }));
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_TRUE(g_bRebootRequired);
    EXPECT_EQ(0, setup.Count("DefaultCallback"));
    const std::string text = GetEngineErrorText().c_str();
    EXPECT_NE(std::string::npos,
              text.find("Error copying the driver files of " + inf.Path() +
                        ": C:\\pkg\\Vexo_USBdrv64_10_02.sys to "
                        "C:\\windows\\system32\\drivers\\Vexo_USBdrv64_10_02.sys: " +
                        ErrorText(ERROR_ACCESS_DENIED).c_str()))
        << text;
}

TEST_F(HardwareIdSteps, Uninstall)
{
    setup.devices = { { "*OSTRAND6" }, { kUsbId } };
    EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Uninstall));
    EXPECT_EQ(2, setup.Count("SetParams remove"));
    EXPECT_EQ(2, setup.Count("ClassInstaller 5"));

    // Busy and the user gives up: nothing is removed and the walk stops.
    setup.devices = { { "*OSTRAND6" }, { kUsbId } };
    setup.calls.clear();
    ostrand.Reply({ { 2, 0 } });
    AnswerBoxes({ IDCANCEL });
    EXPECT_EQ(ACTION_FAILED, Run(&CDriverWDM::Uninstall));
    EXPECT_EQ(0, setup.Count("SetParams"));
    EXPECT_EQ(1u, boxes.size());
}

TEST_F(HardwareIdSteps, UninstallIgnoresWhatItCannotRemove)
{
    // Neither device exists and the INF copies are missing: the uninstall still
    // succeeds. A device not found is said, except under WOW64, where the search
    // may miss native devices.
    for (const bool wow64 : { false, true }) {
        SCOPED_TRACE(wow64 ? "under WOW64" : "native program or 32-bit Windows");
        AnswerWow64(wow64);
        g_strEngineError = "";
        EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Uninstall));
        EXPECT_TRUE(boxes.empty());
        const std::string text = GetEngineErrorText().c_str();
        // No INF copy is nothing to delete, and says nothing.
        EXPECT_EQ(std::string::npos, text.find("inf copy cannot be deleted")) << text;
        if (wow64) {
            EXPECT_EQ("", text);
        } else {
            EXPECT_NE(std::string::npos, text.find("Error finding the device *OSTRAND6: "));
            EXPECT_NE(std::string::npos, text.find("Error finding the device USB\\VID_5F3C&PID_0101: "));
        }
    }
}

TEST_F(HardwareIdSteps, UninstallDeletesTheCopyTheInstallMade)
{
    // Windows 2000 and later keep the INF as oemN.inf: the uninstall finds it
    // by its content.
    setup.devices = { { kUsbId } };
    EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Install));
    ASSERT_EQ(1u, setup.InfCopiesMade().size());
    const std::string copy = setup.InfCopiesMade()[0];
    ASSERT_EQ(0u, ::GetFileAttributesA(copy.c_str()) & FILE_ATTRIBUTE_DIRECTORY) << copy;
    g_strEngineError = "";
    EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Uninstall));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(copy.c_str())) << copy << " is still there";
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((copy.substr(0, copy.size() - 3) + "PNF").c_str()));
    EXPECT_EQ(std::string::npos, std::string(GetEngineErrorText().c_str()).find("inf copy"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HardwareIdSteps, EnableAndDisable)
{
    setup.devices = { { "*OSTRAND6" }, { kUsbId } };
    EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Enable));
    EXPECT_EQ(4, setup.Count("SetParams change state=1"));
    EXPECT_EQ(ACTION_OK, Run(&CDriverWDM::Disable));
    EXPECT_EQ(4, setup.Count("SetParams change state=2"));

    // Disabling a busy Ostrand: the user gives up and nothing changes.
    setup.calls.clear();
    ostrand.Reply({ { 1, 1 } });
    AnswerBoxes({ IDCANCEL });
    EXPECT_EQ(ACTION_FAILED, Run(&CDriverWDM::Disable));
    EXPECT_EQ(0, setup.Count("SetParams"));
    EXPECT_EQ(1u, boxes.size());

    // A device that is not there: the error shows the accumulated text,
    // except under WOW64, where it is tolerated.
    for (const bool wow64 : { false, true }) {
        SCOPED_TRACE(wow64 ? "under WOW64" : "native program or 32-bit Windows");
        AnswerWow64(wow64);
        setup.devices = { { "*OSTRAND6" } };
        AnswerBoxes({});
        g_strEngineError = "warning from before\n";
        const int result = Run(&CDriverWDM::Enable);
        if (wow64) {
            EXPECT_EQ(ACTION_OK, result);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_EQ(ACTION_FAILED, result);
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(0u,
                      boxes[0].text.find("warning from before\nError finding the device USB\\VID_5F3C&PID_0101: "))
                << boxes[0].text;
        }
    }
}

TEST_F(HardwareIdSteps, UpdateNeitherCreatesNorAsks)
{
    ostrand.Reply({ { 5, 5 } });
    setup.devices = { { kUsbId } };
    setup.locateResult = CR_FAILURE;
    g_strEngineError = "";
    // The fake device is missing: Windows is asked to search, which fails here.
    EXPECT_EQ(ACTION_FAILED, Run(&CDriverWDM::Update));
    EXPECT_EQ(0, ostrand.Opens());
    EXPECT_EQ(0, setup.Count("CreateDevice"));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("Cannot locate top device: "));
    EXPECT_TRUE(Updates().empty()) << "the walk stopped at the fake device";
}

TEST_F(HardwareIdSteps, TheErrorTextAccumulatesAcrossSteps)
{
    // The fake device's update only warns; the USB id then fails, and its box shows both.
    setup.devices = { { "*OSTRAND6" } };
    setup.updateError = ERROR_NO_SUCH_DEVINST;
    setup.locateResult = CR_FAILURE;
    g_strEngineError = "";
    EXPECT_EQ(ACTION_FAILED, Run(&CDriverWDM::Install));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("Warning: the device (hid:*OSTRAND6) is not plugged-in.\nCannot locate top device: "))
        << boxes[0].text;
}
