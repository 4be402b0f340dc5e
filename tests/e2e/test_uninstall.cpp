// The driver taken off a PC with the real Korvel.exe: installed (unattended),
// found in Programs and Features, and removed by the entry's own commands, as
// Programs and Features and a deployment tool start them; with the panels and
// without, with the exit codes read whole. Another product's INF copy, entry,
// service and device stay; a plugged-in logger refuses the removal and
// changes nothing. What the kept program cannot delete of itself is found in
// the list of what Windows deletes at the next restart.
//
// Where Wine lacks a behaviour: its SetupDiSetClassInstallParamsA fails, so
// the engine's uninstall request cannot remove the Ostrand root device the
// installation made (the in-process engine tests show that removal through
// the setup-library table). The removal's own sweep, which needs no such
// parameters, takes it with the logger's devices.
//
// Wine applies the list of what Windows deletes at the next restart when the
// prefix restarts (wineboot -r): an installation before that restart must
// keep what it put back in place.
#include <windows.h>
#include <winsvc.h>
#include <algorithm>
#include "e2e/test_silent_install.h"
#include "support/other_entry.h"
#include "kdrivers/kdriver_support.h"
#include "platform/windows_folders.h"
#include "resources/resource.h"

using namespace e2erun;

namespace {

const char kSiblingId[] = "USB\\VID_5F3C&PID_0102";
const char kOstrandId[] = "*OSTRAND6";
const char kOurService[] = "KorvelE2eVexoDrv";
const char kOtherService[] = "KorvelE2eOtherDrv";
const char kOtherEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KorvelE2eOtherProduct";
const char kOtherInf[] = "oem9932.inf";

const char kQuestion[] =
    "Do you want to REMOVE the  Vexo-USB driver  from this PC ?\n\nDisconnect any Vexo device before you continue.";
const char kRemoveLabel[] = "  Remove   Vexo-USB driver   from:";
const char kRemoved[] = "Vexo-USB driver removed successfully.";
const char kNothingToRemove[] = "There is no  Vexo-USB driver  installed: there is nothing to remove.";

bool MakeService(const char* name, const std::string& image)
{
    SC_HANDLE manager = ::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) return false;
    SC_HANDLE made = ::CreateServiceA(manager, name, name, SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                      SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, image.c_str(), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    if (made) ::CloseServiceHandle(made);
    ::CloseServiceHandle(manager);
    return made != nullptr;
}

bool EntryExists(const char* key)
{
    HKEY opened;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    ::RegCloseKey(opened);
    return true;
}

// A command as Programs and Features starts it: the whole command line,
// the program named by its first, quoted part.
bool StartCommand(uid::Program& program, const std::string& command)
{
    if (command.size() < 2 || command[0] != '"') return false;
    const size_t close = command.find('"', 1);
    return close != std::string::npos && program.StartAs(command.substr(1, close - 1), command, "C:\\");
}

class Uninstall : public SilentInstall {
protected:
    void SetUp() override
    {
        SilentInstall::SetUp();
        CleanOthers();
        // Another product's INF copy, entry, driver service and device.
        WriteTextFile(InfDir() + kOtherInf, InfNaming("PCI\\VEN_8086&DEV_7110"));
        WriteTextFile(InfDir() + "oem9932.PNF", "precompiled");
        ASSERT_TRUE(MakeOtherEntry(kOtherEntry));
        ASSERT_TRUE(MakeService(kOtherService, "\\SystemRoot\\System32\\drivers\\othervendor.sys"));
        ASSERT_TRUE(PlantDevice(kSiblingId));
    }
    void TearDown() override
    {
        SilentInstall::TearDown();
        CleanOthers();
    }
    static void CleanOthers()
    {
        RemoveService(kOurService);
        RemoveService(kOtherService);
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kOtherEntry);
        RemoveDevicesWithHardwareId(kSiblingId);
        DeleteMatching(InfDir(), "oem9932.*");
    }

    // An unattended installation with two loggers plugged in once and the
    // service a real package makes for the driver file; then the entry.
    void Install()
    {
        ASSERT_TRUE(PlantDevice(kLoggerId));
        ASSERT_TRUE(PlantDevice(kLoggerId));
        ASSERT_EQ(0u, RunSilent(Switches("install.log"))) << ReadTextFile(LogPath("install.log"));
        ASSERT_TRUE(MakeService(kOurService, "\\SystemRoot\\System32\\drivers\\" + DriverName()));
        ASSERT_TRUE(FileExists(DriverFile()));
        ASSERT_NE("no entry", UninstallEntryValue("UninstallString"));
    }

    std::string DriverName() const { return is64 ? "Vexo_USBdrv64_10_02.sys" : "Vexo_USBdrv10_01.sys"; }
    // In the native drivers folder, as the program derives it.
    std::string DriverFile() const { return DriversFolderOf(WindowsDir()) + DriverName(); }
    std::string KeptProgram() const { return KeptFolderPath() + "\\Korvel.exe"; }

    // The numbered INF copies that name the logger's id.
    static std::vector<std::string> LoggerInfCopies()
    {
        std::vector<std::string> copies;
        WIN32_FIND_DATAA found;
        ScopedFind search(::FindFirstFileA((InfDir() + "oem*.inf").c_str(), &found));
        if (!search) return copies;
        do {
            std::string content = ReadTextFile(InfDir() + found.cFileName);
            ::CharUpperBuffA(&content[0], static_cast<DWORD>(content.size()));
            if (content.find(kLoggerId) != std::string::npos) copies.push_back(found.cFileName);
        } while (::FindNextFileA(search.Get(), &found));
        return copies;
    }

    void ExpectNothingOfTheDriverLeft()
    {
        EXPECT_FALSE(FileExists(DriverFile()));
        EXPECT_TRUE(LoggerInfCopies().empty()) << LoggerInfCopies().front();
        EXPECT_EQ(0, CountDevicesWithHardwareId(kLoggerId));
        EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId)) << "the root device the installation made";
        EXPECT_EQ(0u, ServiceState(kOurService));
        EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
        // Only the program that ran, which Windows deletes at the next restart
        // before the folder.
        EXPECT_EQ(std::vector<std::string>{ "Korvel.exe " + std::to_string(FileBytes(KeptProgram())) },
                  Listing(KeptFolderPath() + "\\*"));
        EXPECT_EQ((std::vector<std::string>{ KeptProgram(), KeptFolderPath() }), PendingDeletions());
    }
    void ExpectOtherProductsKept()
    {
        EXPECT_EQ(InfNaming("PCI\\VEN_8086&DEV_7110"), ReadTextFile(InfDir() + kOtherInf));
        EXPECT_TRUE(FileExists(InfDir() + "oem9932.PNF"));
        EXPECT_TRUE(EntryExists(kOtherEntry));
        EXPECT_NE(0u, ServiceState(kOtherService));
        EXPECT_EQ(1, CountDevicesWithHardwareId(kSiblingId));
    }
    // Everything the installation left, as it left it.
    void ExpectStillInstalled()
    {
        EXPECT_TRUE(FileExists(DriverFile()));
        EXPECT_EQ(2, CountDevicesWithHardwareId(kLoggerId));
        EXPECT_NE(0u, ServiceState(kOurService));
        EXPECT_EQ("\"" + KeptProgram() + "\" /UNINSTALL", UninstallEntryValue("UninstallString"));
        EXPECT_TRUE(FileExists(KeptProgram()));
        EXPECT_TRUE(PendingDeletions().empty());
    }
    static ULONGLONG FileBytes(const std::string& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
        return data.nFileSizeLow;
    }

    // A program started with these switches, to its end; its exit code.
    DWORD RunQuiet(const std::string& program, const std::string& switches)
    {
        if (!korvel.Start(program, switches, "C:\\")) return 0xFFFFFFFF;
        return WaitSilentEnd(korvel);
    }

    // The entry's command with the panels: its one question, answered.
    void StartFromTheEntry(int answer)
    {
        ASSERT_TRUE(StartCommand(korvel, UninstallEntryValue("UninstallString")));
        uid::Window box;
        ASSERT_TRUE(WaitForBox(korvel.Pid(), box)) << "no question";
        EXPECT_EQ(kQuestion, uid::MessageBoxText(box.hwnd));
        EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION), BoxIcon(box.hwnd));
        EXPECT_EQ("Korvel", box.title);
        ASSERT_TRUE(uid::Answer(box.hwnd, answer));
    }
};

TEST_F(Uninstall, ProgramsAndFeaturesListsTheInstalledDriver)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* name;
        std::string value;
    } values[] = {
        { "DisplayName", "Vexo-USB driver" },
        { "DisplayVersion", is64 ? "10.02" : "10.01" },
        { "Publisher", "Vexo" },
        { "DisplayIcon", KeptProgram() + ",0" },
        { "UninstallString", "\"" + KeptProgram() + "\" /UNINSTALL" },
        { "QuietUninstallString", "\"" + KeptProgram() + "\" /UNINSTALL /S" },
        { "NoModify", "1" },
        { "NoRepair", "1" },
    };
    for (const auto& v : values) EXPECT_EQ(v.value, UninstallEntryValue(v.name)) << v.name;
    EXPECT_LE(FileBytes(KeptProgram()) / 1024, std::stoul(UninstallEntryValue("EstimatedSize")));
    EXPECT_EQ(ReadTextFile(DeletionInf("___")),
              ReadTextFile(KeptFolderPath() + (is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___"
                                                    : "\\DriverDEL\\Vexo_USBdrvDEL.___")));
    EXPECT_TRUE(HasLine(LogLines(LogPath("install.log")),
                        "Korvel: registered in Programs and Features: Vexo-USB driver " +
                            std::string(is64 ? "10.02" : "10.01") + ", removed by \"" + KeptProgram() +
                            "\" /UNINSTALL"));

    // A reinstallation replaces both: one entry, one kept program.
    ASSERT_EQ(0u, RunSilent(Switches("reinstall.log")));
    EXPECT_TRUE(HasLine(LogLines(LogPath("reinstall.log")), "Korvel: decision: an earlier driver is installed"));
    EXPECT_EQ("\"" + KeptProgram() + "\" /UNINSTALL", UninstallEntryValue("UninstallString"));
    EXPECT_EQ(1u, Listing(KeptFolderPath() + "\\*.exe").size());
}

// Programs and Features' Uninstall button: the question, then the main
// panel shows the removal; Continue ends the program.
TEST_F(Uninstall, TheEntrysCommandRemovesTheDriverAndNothingElse)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    const int devicesBefore = CountDevicesWithHardwareId(kLoggerId) + CountDevicesWithHardwareId(kOstrandId);
    StartFromTheEntry(IDYES);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForPanel(korvel.Pid(), kPane, main)) << "no main panel";
    EXPECT_EQ(Caption(), main.title);
    EXPECT_EQ(kRemoveLabel, uid::ControlText(main.hwnd, kLabel));
    WaitRunOver();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(kRemoved, uid::ControlText(main.hwnd, kStatus));

    const std::vector<std::string> pane = Lines(uid::ControlText(main.hwnd, kPane));
    ASSERT_FALSE(pane.empty());
    EXPECT_EQ(std::string("  Uninstall driver package ") +
                  (is64 ? "Vexo_USBdrvDEL64_10_02.inf" : "Vexo_USBdrvDEL.inf"),
              pane.front());
    // Both loggers and the Ostrand root device the installation made (its
    // class is the logger's).
    EXPECT_EQ(devicesBefore, std::count_if(pane.begin(), pane.end(), [](const std::string& line) {
                  return StartsWith(line, "  Remove device ROOT\\VEXOLOGGER\\");
              }));
    EXPECT_TRUE(HasLine(pane, std::string("  Remove service ") + kOurService));
    EXPECT_TRUE(HasLine(pane, "  Delete " + DriverFile()));
    EXPECT_TRUE(HasLine(pane, "  Remove from Programs and Features: Vexo-USB driver"));
    EXPECT_EQ("  Delete at the next restart " + KeptFolderPath(), pane.back());
    EXPECT_TRUE(HasLine(pane, "  Delete at the next restart " + KeptProgram()));

    ASSERT_TRUE(uid::Click(main.hwnd, kStart));
    DWORD code = 0xFFFFFFFF;
    EXPECT_TRUE(korvel.WaitExit(10000, &code)) << "the program did not end after Continue";
    EXPECT_EQ(0u, code);
    ExpectNothingOfTheDriverLeft();
    ExpectOtherProductsKept();
}

TEST_F(Uninstall, AnsweringNoChangesNothing)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    StartFromTheEntry(IDNO);
    ASSERT_FALSE(HasFatalFailure());
    DWORD code = 0xFFFFFFFF;
    EXPECT_TRUE(korvel.WaitExit(10000, &code));
    EXPECT_EQ(0u, code);
    ExpectStillInstalled();
    ExpectOtherProductsKept();
}

// The entry's quiet command, as a deployment tool's script starts it: no
// window, the whole exit code in %ERRORLEVEL%, the log. Run again, it finds
// nothing to remove: success, with a line that says so.
TEST_F(Uninstall, TheQuietCommandRemovesWithoutAWindowAndItsExitCode)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    const std::string script = std::string(kLogFolder) + "\\remove.cmd";
    const std::string result = std::string(kLogFolder) + "\\errorlevel.txt";
    WriteTextFile(script, "@echo off\r\n"
                          "start \"\" /wait " + UninstallEntryValue("QuietUninstallString") + " /LOG=" + LogPath() +
                              "\r\n"
                              "echo %ERRORLEVEL%> \"" + result + "\"\r\n");
    uid::Program cmd;
    ASSERT_TRUE(cmd.Start("C:\\windows\\system32\\cmd.exe", "/c \"" + script + "\""));
    ASSERT_NE(0xFFFFFFFF, WaitSilentEnd(cmd));
    EXPECT_EQ("0", Lines(ReadTextFile(result)).front());
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();

    const std::vector<std::string> log = LogLines();
    EXPECT_TRUE(HasLine(log, "Korvel: unattended removal, started "));
    EXPECT_TRUE(HasLine(log, "Korvel: command line: \"" + KeptProgram() + "\" /UNINSTALL /S /LOG=" + LogPath()));
    EXPECT_TRUE(HasLine(log, std::string("  Remove service ") + kOurService));
    EXPECT_TRUE(HasLine(log, "  Delete at the next restart " + KeptProgram()));
    EXPECT_TRUE(HasLine(log, "Korvel: the driver is removed"));
    EXPECT_EQ("Korvel: exit code 0: removed", log.back());
    ExpectNothingOfTheDriverLeft();
    ExpectOtherProductsKept();

    // The kept program is still there until the restart; started again it finds nothing.
    EXPECT_EQ(0u, RunQuiet(KeptProgram(), "/UNINSTALL /S /LOG=" + LogPath("again.log")));
    const std::vector<std::string> again = LogLines(LogPath("again.log"));
    EXPECT_TRUE(HasLine(again, kNothingToRemove)) << ReadTextFile(LogPath("again.log"));
    EXPECT_TRUE(HasLine(again, "Korvel: nothing of the driver is installed: there is nothing to remove"));
    EXPECT_EQ("Korvel: exit code 0: removed", again.back());
    ExpectOtherProductsKept();
}

// Deployment's order: removed by the entry's quiet command, installed again,
// then Windows restarts. The restart must not delete the new installation's
// kept program: the entry still works afterwards.
TEST_F(Uninstall, AReinstallBeforeTheRestartSurvivesIt)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0u, RunQuiet(KeptProgram(), "/UNINSTALL /S /LOG=" + LogPath("first.log")))
        << ReadTextFile(LogPath("first.log"));
    ASSERT_EQ((std::vector<std::string>{ KeptProgram(), KeptFolderPath() }), PendingDeletions());

    // The logger plugged in again (Wine needs its device to install, see the README).
    ASSERT_TRUE(PlantDevice(kLoggerId));
    ASSERT_EQ(0u, RunSilent(Switches("again.log"))) << ReadTextFile(LogPath("again.log"));
    EXPECT_TRUE(PendingDeletions().empty());
    ASSERT_EQ(0, RunTool("C:\\windows\\system32\\wineboot.exe -r"));

    ASSERT_TRUE(FileExists(KeptProgram())) << "deleted at the restart";
    ASSERT_EQ("\"" + KeptProgram() + "\" /UNINSTALL /S", UninstallEntryValue("QuietUninstallString"));
    ASSERT_TRUE(MakeService(kOurService, "\\SystemRoot\\System32\\drivers\\" + DriverName()));
    EXPECT_EQ(0u, RunQuiet(KeptProgram(), "/UNINSTALL /S /LOG=" + LogPath("second.log")))
        << ReadTextFile(LogPath("second.log"));
    EXPECT_TRUE(HasLine(LogLines(LogPath("second.log")), "Korvel: the driver is removed"));
    ExpectNothingOfTheDriverLeft();
    ExpectOtherProductsKept();
}

// On a PC where the driver never was: success, nothing changed.
TEST_F(Uninstall, NothingInstalledIsSuccess)
{
    EXPECT_EQ(0u, RunQuiet(std::string(kProgramFolder) + "\\Korvel.exe", "/uninstall /s /log=" + LogPath()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    const std::vector<std::string> log = LogLines();
    EXPECT_TRUE(HasLine(log, kNothingToRemove)) << ReadTextFile(LogPath());
    EXPECT_EQ("Korvel: exit code 0: removed", log.back());
    EXPECT_TRUE(FileExists(DeletionInf("___")));
    EXPECT_FALSE(FileExists(KeptFolderPath()));
    ExpectOtherProductsKept();
}

// A logger plugged in: the unattended removal stops with 2, the removal with
// the panels at the disconnect prompt, which the user leaves; nothing changes.
TEST_F(Uninstall, APluggedInLoggerRefusesTheRemovalAndChangesNothing)
{
    Install();
    ASSERT_FALSE(HasFatalFailure());
    const std::string loggerctl = "\"" + KdriverFile("loggerctl.exe") + "\" ";
    ASSERT_NE(0, RunTool(loggerctl + "status")) << "a logger is plugged in already";
    ASSERT_EQ(0, RunTool(loggerctl + "plug"));

    const DWORD code = RunQuiet(KeptProgram(), "/UNINSTALL /S /LOG=" + LogPath());
    StartFromTheEntry(IDYES);
    uid::Window prompt;
    const bool prompted = WaitForPanel(korvel.Pid(), IDC_CONTINUE_BOX, prompt);
    if (prompted) {
        EXPECT_TRUE(uid::Click(prompt.hwnd, IDC_GIVE_UP_BOX));
        EXPECT_TRUE(uid::Click(prompt.hwnd, IDOK));
    }
    const bool ended = korvel.WaitExit(10000);
    EXPECT_EQ(0, RunTool(loggerctl + "remove"));

    EXPECT_EQ(2404u, code);
    const std::vector<std::string> log = LogLines();
    EXPECT_TRUE(HasLine(log, "Korvel: decision: a data logger is plugged in; unplug it, then start the removal again"));
    EXPECT_EQ("Korvel: exit code 2404: a data logger is plugged in", log.back());
    EXPECT_TRUE(prompted) << "no disconnect prompt";
    EXPECT_TRUE(ended) << "the program did not end after the prompt was left";
    ExpectStillInstalled();
    ExpectOtherProductsKept();
}

}  // namespace
