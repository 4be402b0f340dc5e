// Creating the root device, copying and deleting INF copies, removing and
// switching devices, with failures that Wine cannot produce.
#include "engine_support.h"
#include <fstream>
#include "platform/platform.h"
#include "engine/device_ops.h"
#include "engine/engine_main.h"
#include "engine/engine_output.h"
#include "fake_inf_folder.h"
#include "fake_setupapi.h"

namespace {
// The fake setup library lives as long as one test, so its call list, devices and chosen errors
// carry over between the cases of a loop. Each loop resets what its cases depend on.
class DeviceChange : public EngineTest {
protected:
    // The flag is a global of the engine and would otherwise keep the value an earlier test left.
    void SetUp() override { g_bRebootRequired = false; }
    FakeSetupApi setup;
    // The engine error text starts with `message` followed by a system text (or nothing).
    void ExpectError(const std::string& message)
    {
        const std::string text = GetEngineErrorText().c_str();
        // Only the start is compared, because the system text depends on the machine. An empty
        // message compares zero characters and so matches any text.
        EXPECT_EQ(message, text.substr(0, message.size())) << text;
    }
};

// Also true for a folder, since only the existence of attributes is asked for.
bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
}

// Checks the order of the setup calls and the device that results, then lets each of the four
// steps fail in turn.
TEST_F(DeviceChange, CreateRootDevice)
{
    const GUID guid = { 0x5F3C0101, 0x1D3A, 0x4C6E, { 0x9B, 0x2A, 0x0F, 0x0E, 0x5D, 0x4C, 0x3B, 0x2A } };
    ASSERT_TRUE(CreateRootDevice("*OSTRAND6", "Ostrand", guid));
    // The hardware id must be set before the class installer registers the device (25 is
    // DIF_REGISTERDEVICE), since a search by id is how the engine finds it again. The flag 1 asks
    // for a generated instance id.
    const std::vector<std::string> expected = { "CreateList", "CreateDevice Ostrand flags=1",
                                                "SetHardwareId *OSTRAND6", "ClassInstaller 25", "DestroyList" };
    EXPECT_EQ(expected, setup.calls);
    // A list of strings ends with a second zero, so the 9 characters of the id are written as 11
    // bytes.
    EXPECT_EQ(std::vector<BYTE>({ '*', 'O', 'S', 'T', 'R', 'A', 'N', 'D', '6', 0, 0 }), setup.lastIdsWritten);
    EXPECT_TRUE(ExistsDeviceInfo("*OSTRAND6"));
    EXPECT_STREQ("", GetEngineErrorText().c_str());
    // Windows names a generated root device after its class, numbered from 0000.
    ASSERT_EQ(1u, setup.devices.size());
    EXPECT_EQ("ROOT\\OSTRAND\\0000", setup.devices[0].instanceId);
    EXPECT_TRUE(IsEqualGUID(guid, setup.devices[0].classGuid));
    // The same id a second time makes a second device rather than finding the first one.
    ASSERT_TRUE(CreateRootDevice("*OSTRAND6", "Ostrand", guid));
    EXPECT_EQ("ROOT\\OSTRAND\\0001", setup.devices[1].instanceId);

    struct Case {
        // Points at the field of the fake that makes one step fail. It is null for the class
        // installer, whose errors are kept by function code.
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
        // Removes the devices of earlier cases, so that the search by id below can only find what
        // this case made.
        setup.devices.clear();
        if (c.error) setup.*c.error = ERROR_ACCESS_DENIED;
        if (c.failingInstaller) setup.installerError[c.failingInstaller] = ERROR_ACCESS_DENIED;
        g_strEngineError = "before\n";
        EXPECT_FALSE(CreateRootDevice("*OSTRAND6", "Ostrand", guid));
        ExpectError(std::string("before\n") + c.message);
        EXPECT_NE('\n', GetEngineErrorText().c_str()[8 + std::string(c.message).size()]) << "a system text follows";
        // A failed creation leaves no device behind, not even when only the last step, the
        // registration, was refused.
        EXPECT_FALSE(ExistsDeviceInfo("*OSTRAND6"));
        // Each case must fail at its own step, and an error left set would stop the next case too
        // early.
        if (c.error) setup.*c.error = 0;
        setup.installerError.clear();
    }
}

TEST_F(DeviceChange, CopyInfToInfDir)
{
    // Windows 2000 and later name the copy oemN.inf; the same content again
    // answers the same copy, another INF gets the next number.
    const TempInf first("korvel_copy_a.inf", OstrandInf("*OSTRAND6"));
    const TempInf second("korvel_copy_b.inf", OstrandInf("USB\\VID_5F3C&PID_0101"));
    EXPECT_TRUE(CopyInfToInfDir(first.Path().c_str()));
    // The whole call is compared here, while it is the only one recorded; the later calls extend
    // the list.
    EXPECT_EQ(std::vector<std::string>{ "CopyOEMInf " + first.Path() + " media=1 style=4 size=260" }, setup.calls);
    const std::string copy = setup.lastInfCopy;
    // Searching backwards from position 0 finds the text only at the very start, so this tests for
    // a prefix.
    EXPECT_EQ(0u, copy.rfind(WindowsInfFolder() + "oem", 0)) << copy;
    EXPECT_TRUE(CopyInfToInfDir(first.Path().c_str()));
    EXPECT_EQ(copy, setup.lastInfCopy);
    EXPECT_TRUE(CopyInfToInfDir(second.Path().c_str()));
    EXPECT_NE(copy, setup.lastInfCopy);
    // Three calls made two files, because the repeated INF got its earlier copy.
    EXPECT_EQ(2u, setup.InfCopiesMade().size());
    EXPECT_STREQ("", GetEngineErrorText().c_str());

    struct Case {
        const char* name;
        std::string path;
        DWORD forced;    // a failure the test chooses
        DWORD expected;  // the error the caller is left with
    };
    // The second case forces nothing: the copy fails by itself, since the folder does not exist.
    const Case cases[] = {
        { "refused", first.Path(), ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED },
        { "no such INF", "C:\\nowhere\\a.inf", 0, ERROR_PATH_NOT_FOUND },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.copyInfError = c.forced;
        g_strEngineError = "";
        ::SetLastError(0);
        EXPECT_FALSE(CopyInfToInfDir(c.path.c_str()));
        // Read before anything else that could change it. The engine builds its message from the
        // same error and must still leave the code for its caller.
        EXPECT_EQ(c.expected, ::GetLastError()) << "kept for the caller";
        ExpectError("Warning: cannot copy INF file " + c.path + " to the INF directory: " +
                    ErrorText(c.expected).c_str() + "\n");
    }
}

TEST_F(DeviceChange, InstallDriverFilesCommitsTheDriverInstallSection)
{
    const TempInf inf("korvel_files.inf", OstrandInf("*OSTRAND6"));
    std::string forward = inf.Path();
    for (char& ch : forward)
        if (ch == '\\') ch = '/';
    ASSERT_TRUE(InstallDriverFiles(forward.c_str()));
    const std::vector<std::string> expected = {
        "OpenQueue", "QueueSection DriverInstall layout=null root=(none) flags=0x2100",
        "InitCallback owner=null", "Commit default=0 context=(own)", "PromptReboot scanOnly=1 owner=null",
        "TermCallback", "CloseQueue",
    };
    EXPECT_EQ(expected, setup.calls);
    EXPECT_STREQ("", GetEngineErrorText().c_str());

    // Every failure is added to what was collected before, with its reason.
    struct Case {
        const char* name;
        std::string path;
        DWORD queueError, commitError;
        std::string message;
    };
    const Case cases[] = {
        { "a missing INF", "C:/nowhere/missing.inf", 0, 0, "Failed opening INF file C:\\nowhere\\missing.inf line 0: " },
        { "the section cannot be queued", forward, ERROR_SECTION_NOT_FOUND, 0,
          "Error queueing the driver files of " + inf.Path() + ": " +
              std::string(ErrorText(ERROR_SECTION_NOT_FOUND).c_str()) },
        { "a copy fails", forward, 0, ERROR_ACCESS_DENIED,
          "Error copying the driver files of " + inf.Path() + ": " + std::string(ErrorText(ERROR_ACCESS_DENIED).c_str()) },
        { "the user cancels the copy", forward, 0, ERROR_CANCELLED,
          "Error copying the driver files of " + inf.Path() + ": " + std::string(ErrorText(ERROR_CANCELLED).c_str()) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup.queueError = c.queueError;
        setup.commitError = c.commitError;
        g_strEngineError = "earlier text\n";
        EXPECT_FALSE(InstallDriverFiles(c.path.c_str()));
        ExpectError("earlier text\n" + c.message);
        EXPECT_EQ('\n', GetEngineErrorText().c_str()[GetEngineErrorText().Length() - 1]);
    }
}

namespace {
// Files of the Windows INF folder that a test makes, removed afterwards.
class Planted {
public:
    // Runs also when a fatal assertion leaves the test early, so no planted file stays in the
    // Windows folders. The attributes are reset first because a read-only file cannot be deleted.
    ~Planted()
    {
        for (const std::string& path : m_paths) {
            ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileA(path.c_str());
        }
    }
    const std::string& Add(const std::string& path, const std::string& content)
    {
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the engine reads it.
        std::ofstream(path, std::ios::binary) << content;
        m_paths.push_back(path);
        // The reference is into the vector and may dangle after the next Add; a caller that needs
        // the path for longer copies it.
        return m_paths.back();
    }
private:
    std::vector<std::string> m_paths;
};
}

// Runs every mix of numbered copy and namesake, once as a native program and once under WOW64. A
// copy belongs to the INF if its content is the same, whatever its name.
TEST_F(DeviceChange, DeleteInfCopy)
{
    const std::string text = OstrandInf("USB\\VID_5F3C&PID_0101");
    const std::string namesake = WindowsInfFolder() + "korvel_delete.inf";
    // The precompiled form that lies beside an INF under the same base name. It has to share the
    // fate of its INF.
    const std::string namesakePnf = WindowsInfFolder() + "korvel_delete.PNF";
    enum Namesake { None, SameContent, OtherContent };
    struct Case {
        const char* name;
        bool numbered;        // Windows' numbered copy, made through the setup library
        Namesake own;         // a file of the INF's own name in the INF folder
        bool locked;          // the copies cannot be deleted
        bool sourceMissing;
        bool result;
        std::string message;  // the start of the engine error text
        // Whether the file is still there after the call; read only for the files that the case
        // has made.
        bool numberedKept, ownKept;
    };
    const std::string lockedMessage = "inf copy cannot be deleted, error deleting the file ";
    // A copy that cannot be deleted or read is tolerated only for a 32-bit
    // program on 64-bit Windows, which may not delete what the system staged.
    for (const bool wow64 : { false, true }) {
        AnswerWow64(wow64);
        // Built anew inside the loop, because the result and message of the last two rows depend
        // on wow64: the same locked copy is an error for a native program and tolerated under
        // WOW64.
        const Case cases[] = {
            { "the numbered copy", true, None, false, false, true, "", false, false },
            { "a copy of the INF's own name", false, SameContent, false, false, true, "", false, false },
            { "both", true, SameContent, false, false, true, "", false, false },
            // A system INF that only shares the name is not ours.
            { "another INF of the same name", false, OtherContent, false, false, true, "", false, true },
            { "the numbered copy beside another INF of the same name", true, OtherContent, false, false, true, "",
              false, true },
            { "no copy: nothing to do", false, None, false, false, true, "", false, false },
            { "a copy that cannot be deleted", true, None, true, false, wow64, wow64 ? "" : lockedMessage, true,
              false },
            { "an INF that cannot be read", true, None, false, true, wow64,
              wow64 ? "" : "inf copy cannot be deleted, error reading the file ", true, false },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (wow64 ? ", under WOW64" : ", native or 32-bit Windows"));
            const TempInf source("korvel_delete.inf", text);
            // Declared inside the loop, so the namesake files are gone before the next case
            // starts.
            Planted planted;
            std::string copy;
            if (c.numbered) {
                // Made by the engine's own copying, so the deletion has to find a file whose
                // number it is not told.
                ASSERT_TRUE(CopyInfToInfDir(source.Path().c_str()));
                copy = setup.lastInfCopy;
                // The last three letters are exchanged, so oem0.inf gives oem0.PNF.
                ASSERT_TRUE(Exists(copy.substr(0, copy.size() - 3) + "PNF"));
            }
            if (c.own != None) {
                planted.Add(namesake, c.own == SameContent ? text : "[Version]\r\n; a system INF\r\n");
                planted.Add(namesakePnf, "precompiled");
            }
            // Windows refuses to delete a read-only file, which gives a failure without any double
            // of the file functions.
            if (c.locked) ::SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_READONLY);
            // No file has this name, so there is no content to compare the copies with, and the
            // numbered copy has to stay.
            const std::string path = c.sourceMissing ? source.Path() + ".gone" : source.Path();
            g_strEngineError = "";
            EXPECT_EQ(c.result, DeleteInfCopy(path.c_str()));
            ExpectError(c.message);
            if (c.message.empty()) {
                EXPECT_STREQ("", GetEngineErrorText().c_str());
            }
            // The numbered copy is not in planted, so it is removed here by hand; a copy that was
            // kept would otherwise be found by the next case.
            if (c.numbered) {
                EXPECT_EQ(c.numberedKept, Exists(copy));
                EXPECT_EQ(c.numberedKept, Exists(copy.substr(0, copy.size() - 3) + "PNF"))
                    << "the PNF goes with its INF";
                ::SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(copy.c_str());
            }
            if (c.own != None) {
                EXPECT_EQ(c.ownKept, Exists(namesake));
                EXPECT_EQ(c.ownKept, Exists(namesakePnf));
            }
        }
    }
}

TEST_F(DeviceChange, DeleteInfCopyStaysInTheInfFolder)
{
    // "-inf ../korvel_escape.inf" from a folder beside the INF: the name part
    // climbs out of the INF folder, to a file of the same content there.
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // The temporary path already ends with a backslash, so none is added; the Windows folder below
    // comes without one.
    const std::string folder = std::string(temp) + "korvel_cwd";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const TempInf source("korvel_escape.inf", OstrandInf("*OSTRAND6"));
    char windows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    Planted planted;
    std::string content;
    ASSERT_EQ(0u, ReadWholeFile(source.Path(), content));
    // The content is the same as the INF's, so comparing contents would not spare this file. Only
    // keeping to the INF folder does.
    const std::string outside = planted.Add(std::string(windows) + "\\korvel_escape.inf", content);
    const std::string outsidePnf = planted.Add(std::string(windows) + "\\korvel_escape.PNF", "precompiled");

    char before[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, before);
    ASSERT_TRUE(::SetCurrentDirectoryA(folder.c_str()));
    // The result is stored and checked later, because the current folder belongs to the whole
    // process and must be restored first. The folder also cannot be removed while it is the
    // current one.
    const bool result = DeleteInfCopy("../korvel_escape.inf");
    ::SetCurrentDirectoryA(before);
    ::RemoveDirectoryA(folder.c_str());
    // With no copy inside the INF folder there is nothing to delete, and that is a success.
    EXPECT_TRUE(result);
    EXPECT_STREQ("", GetEngineErrorText().c_str());
    EXPECT_TRUE(Exists(outside));
    EXPECT_TRUE(Exists(outsidePnf));
}

// Follows a removal through its parameters, the class installer, the restart flags and the
// repeated search that waits until the device has left the list.
TEST_F(DeviceChange, RemoveDevice)
{
    struct Case {
        const char* name;
        // The device stays in the fake's list although its removal succeeded, which drives the
        // engine into its timeout.
        bool sticky;
        // Keyed by the number of the call, counted from 0, so one chosen call can fail while the
        // others succeed.
        std::map<int, DWORD> setParamsError;
        DWORD removeError;
        DWORD getParamsError;
        DWORD installFlags;
        bool result;
        const char* message;
        // 0 where a step fails, since the engine then does not wait for the device; 1 where the
        // first look finds it gone.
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
        // The other device comes first, so the engine has to pick its target by hardware id and
        // not by position.
        setup.devices = { { "PCI\\X" }, device };
        setup.calls.clear();
        setup.setParamsError = c.setParamsError;
        // The errors are keyed by call number, so counting must start at 0 again or the chosen
        // call would never come.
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
        // The 1 is the search that finds the device to remove. With the sticky device this makes 1
        // + 15 = 16 lists.
        EXPECT_EQ(1 + c.searches, setup.Count("GetClassDevs"));
        // A device that is gone at the first look costs no pause at all.
        EXPECT_EQ(c.sticky ? 1500u : 0u, slept) << "15 pauses of 100 ms";
        EXPECT_EQ(c.reboot, g_bRebootRequired);
        // Only rows that got as far as the waiting are checked for the full calls: one parameter
        // block, then one call of the class installer with 5, which is DIF_REMOVE.
        if (c.message[0] == '\0' || c.sticky) {
            EXPECT_EQ(1, setup.Count("SetParams remove scope=1 profile=0 size=" +
                                     std::to_string(sizeof(SP_REMOVEDEVICE_PARAMS))));
            EXPECT_EQ(1, setup.Count("ClassInstaller 5"));
        }
    }
}

TEST_F(DeviceChange, RemoveOrChangeADeviceNobodyCarries)
{
    // Tolerated only for a 32-bit program on 64-bit Windows, whose search may
    // miss native devices; reported everywhere else, by a native program too.
    for (const bool wow64 : { false, true }) {
        AnswerWow64(wow64);
        // 0 stands for the removal; 1 and 2 are passed on as the states DICS_ENABLE and
        // DICS_DISABLE.
        for (int change = 0; change < 3; ++change) {
            SCOPED_TRACE(testing::Message() << (wow64 ? "under WOW64" : "native program or 32-bit Windows")
                                            << ", change " << change);
            // The list is not empty, so the search has to reject a device and not merely find
            // none.
            setup.devices = { { "PCI\\X" } };
            g_strEngineError = "";
            const bool result = change == 0 ? RemoveDevice("*OSTRAND6") : ChangeDeviceState("*OSTRAND6", change);
            if (wow64) {
                EXPECT_TRUE(result);
                EXPECT_STREQ("", GetEngineErrorText().c_str());
            } else {
                EXPECT_FALSE(result);
                ExpectError("Error finding the device *OSTRAND6: ");
            }
            // The unrelated device must not be touched, even where the call reports success.
            EXPECT_EQ(0, setup.Count("SetParams"));
        }
    }
}

TEST_F(DeviceChange, ChangeDeviceState)
{
    // Taken from the structure, so the expectation follows the build.
    const std::string size = std::to_string(sizeof(SP_PROPCHANGE_PARAMS));
    for (DWORD state : { DICS_ENABLE, DICS_DISABLE }) {
        setup.devices = { { "USB\\VID_5F3C&PID_0101" } };
        setup.calls.clear();
        EXPECT_TRUE(ChangeDeviceState("USB\\VID_5F3C&PID_0101", state));
        const std::string s = std::to_string(state);
        // The state is set twice, first globally (scope 1), then for the hardware profile (scope
        // 2), before one call with 18, DIF_PROPERTYCHANGE. The search flag 4 asks for all classes
        // without limiting them to present devices, so one that is unplugged can be changed too.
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
    // Call 0 sets the global scope and call 1 the specific one, so the key of the map decides
    // which of the two messages appears. A needed restart and a needed reboot both end in the same
    // flag.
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
        // Without this the second case would count on from the first, and its call 1 would already
        // be past.
        setup.setParamsCalls = 0;
        setup.installerError.clear();
        if (c.installerError) setup.installerError[DIF_PROPERTYCHANGE] = c.installerError;
        setup.getParamsError = c.getParamsError;
        setup.installFlags = c.installFlags;
        g_strEngineError = "";
        g_bRebootRequired = false;
        EXPECT_EQ(c.result, ChangeDeviceState("USB\\1", DICS_DISABLE));
        ExpectError(c.message);
        // A change that failed must not ask for a reboot.
        EXPECT_EQ(c.reboot, g_bRebootRequired);
    }
}

TEST_F(DeviceChange, ParametersOfTheWrongSizeAreRefusedAsWindowsDoes)
{
    // What keeps the removal and the state change above honest: their
    // parameter blocks are taken only with the sizes Windows checks.
    setup.devices = { { "USB\\1" } };
    // Holds the device list together with the data of the device found in it; the calls below need
    // both, so it has to outlive them.
    FoundDevice found;
    ASSERT_TRUE(FindDeviceInfo("USB\\1", found));
    SP_REMOVEDEVICE_PARAMS remove = {};
    // The size of the header alone, not of the whole block; the size of the block goes separately
    // into the call.
    remove.ClassInstallHeader.cbSize = sizeof remove.ClassInstallHeader;
    remove.ClassInstallHeader.InstallFunction = DIF_REMOVE;
    remove.Scope = DI_REMOVEDEVICE_GLOBAL;
    struct Case {
        const char* name;
        DWORD headerSize, size;
        DWORD error;
    };
    // An error of 0 marks the row that must succeed. The last row passes 20 bytes where a removal
    // block has 16, so a larger size is refused just like a smaller one.
    const Case cases[] = {
        { "right sizes", sizeof(SP_CLASSINSTALL_HEADER), sizeof(SP_REMOVEDEVICE_PARAMS), 0 },
        { "header of the whole block's size", sizeof(SP_REMOVEDEVICE_PARAMS), sizeof(SP_REMOVEDEVICE_PARAMS),
          ERROR_INVALID_USER_BUFFER },
        { "only the header", sizeof(SP_CLASSINSTALL_HEADER), sizeof(SP_CLASSINSTALL_HEADER), ERROR_INVALID_PARAMETER },
        { "the size of another function's block", sizeof(SP_CLASSINSTALL_HEADER), sizeof(SP_PROPCHANGE_PARAMS),
          ERROR_INVALID_PARAMETER },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remove.ClassInstallHeader.cbSize = c.headerSize;
        ::SetLastError(0xdeadbeef);
        // Both sides are reduced to true or false, since a successful call may return any value
        // other than zero.
        EXPECT_EQ(c.error == 0, g_SetupApi.SetupDiSetClassInstallParamsA(found.list.Get(), &found.data,
                                                                         &remove.ClassInstallHeader, c.size) != FALSE);
        // The last error means something only after a failure, so the successful row leaves it
        // unchecked.
        if (c.error) {
            EXPECT_EQ(c.error, ::GetLastError());
        }
    }
    SP_DEVINSTALL_PARAMS_A params = {};
    // Four bytes short, as a structure of another layout would be.
    params.cbSize = sizeof params - 4;
    ::SetLastError(0xdeadbeef);
    EXPECT_FALSE(g_SetupApi.SetupDiGetDeviceInstallParamsA(found.list.Get(), &found.data, &params));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_USER_BUFFER), ::GetLastError());
    // The same structure with the right size is accepted, which shows that the size alone caused
    // the refusal.
    params.cbSize = sizeof params;
    EXPECT_TRUE(g_SetupApi.SetupDiGetDeviceInstallParamsA(found.list.Get(), &found.data, &params));
}
