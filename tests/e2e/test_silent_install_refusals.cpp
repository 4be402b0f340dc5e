// The unattended installations that stop: before anything is changed (a
// package without its install INF, a second instance, Windows 98, a logger
// plugged in) or on a failure of the run (a package file that cannot be read,
// an INF the engine cannot read), each with its exit code and its reason in
// the log, and without any box where the interactive run shows one.
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/system_text.h"
#include "e2e/test_silent_install.h"
#include "kdrivers/kdriver_support.h"

using namespace e2erun;

namespace {

const char kInstanceEvent[] = "Global\\Vexo_USB_Automatic_Install";

class SilentRefusal : public SilentInstall {
protected:
    void SetUp() override
    {
        SilentInstall::SetUp();
        earlier = PlantEarlierFiles();
    }
    // Nothing of the prefix changed: the earlier files, the parked deletion
    // INF, no driver device.
    void ExpectNothingChanged()
    {
        for (const std::string& file : earlier) EXPECT_EQ("old", ReadTextFile(file)) << file;
        EXPECT_TRUE(FileExists(DeletionInf("___")));
        EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId));
    }

    std::vector<std::string> earlier;
};

TEST_F(SilentRefusal, PackageWithoutItsInstallInf)
{
    ASSERT_TRUE(PlantDevice(kLoggerId));
    ASSERT_TRUE(::DeleteFileA(InstallInf().c_str()));

    EXPECT_EQ(1603u, RunSilent(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    ExpectNothingChanged();
    const std::vector<std::string> log = LogLines();
    ExpectHeaderAndExit(log, 1603);
    // The program names its folder as the command line gives it, in upper case.
    const std::string missing = std::string(kProgramFolderUpper) + (is64 ? "\\64BIT\\" : "\\") + InfName();
    EXPECT_TRUE(HasLine(log, "Korvel: the installation failed in step: checking the driver package: " + missing +
                                 " is not there"));
    EXPECT_EQ("Korvel: exit code 1603: the installation failed", log.back());
}

// A second start while the first one runs is turned away with 1618; both
// write into the same log. The first run waits for its deletion INF, which
// is missing, for five seconds: time enough for the second start.
TEST_F(SilentRefusal, SecondInstanceWhileTheFirstRuns)
{
    ASSERT_TRUE(PlantDevice(kLoggerId));
    ASSERT_TRUE(::DeleteFileA(DeletionInf("___").c_str()));
    StartSilent(korvel, Switches("shared.log"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(uid::WaitUntil([&] {
        ScopedHandle event(::OpenEventA(SYNCHRONIZE, FALSE, kInstanceEvent));
        return event.Valid();
    }, 30000)) << "the first run did not take the single-instance guard";

    uid::Program second;
    StartSilent(second, Switches("shared.log"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1618u, WaitSilentEnd(second));
    EXPECT_TRUE(korvel.Running()) << "the first run ended before the second was turned away";
    EXPECT_EQ(0u, WaitSilentEnd(korvel));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();

    const std::vector<std::string> log = LogLines(LogPath("shared.log"));
    const size_t refused = FindLine(log, "Korvel: exit code 1618: another Korvel is running");
    const size_t installed = FindLine(log, "Korvel: exit code 0: installed");
    EXPECT_LT(refused, installed);
    EXPECT_LT(installed, log.size());
    EXPECT_TRUE(HasLine(log, "Korvel: decision: another Korvel is running"));
}

// A package file that is there but cannot be read (another program holds
// the deletion INF and lets nobody in): the earlier package is not
// uninstalled, which the run reports as a failure with the file in the log;
// the installation itself still goes on, as the interactive one does.
TEST_F(SilentRefusal, PackageFileThatCannotBeRead)
{
    ASSERT_TRUE(PlantDevice(kLoggerId));
    HeldFile holder(DeletionInf("___"), 0);
    ASSERT_TRUE(holder.IsOpen());

    EXPECT_EQ(1603u, RunSilent(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    const std::vector<std::string> log = LogLines();
    const std::string unreadable = std::string(kProgramFolderUpper) +
                                   (is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___"
                                         : "\\DriverDEL\\Vexo_USBdrvDEL.___") +
                                   " cannot be read: " + SystemErrorLine(ERROR_SHARING_VIOLATION);
    EXPECT_EQ(Lines(Removal(earlier, "") + "Impossible to uninstall driver.\n     " + unreadable + "\r\n" +
                    "Failed uninstallation \n" + Installed() + kNextStep),
              PaneLinesOfLog(log));
    EXPECT_TRUE(HasLine(log, "Korvel: the installation failed: " + unreadable)) << ReadTextFile(LogPath());
    EXPECT_EQ("Korvel: exit code 1603: the installation failed", log.back());
    EXPECT_TRUE(RunFolders().empty()) << RunFolders().front();
}

// The engine opens the install INF but finds no "Manufacturer" section: the
// interactive run shows the engine's two error boxes; the silent engine none.
TEST_F(SilentRefusal, EngineFailureShowsNoBox)
{
    WriteTextFile(InstallInf(), "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=VexoLogger\r\n"
                                "ClassGuid={e2d1cdee-b601-4b5d-80ea-739fcba802bf}\r\n");

    EXPECT_EQ(1603u, RunSilent(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId));
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(Lines(Removal(earlier, "") + NotInstalled("     " + InfName() + ": failed trying to install the driver\r\n")),
              PaneLinesOfLog(log));
    EXPECT_TRUE(HasLine(log, "STATUS_FAILURE"));
    EXPECT_TRUE(HasLine(log, "Korvel: the installation failed in step: installation of the driver package "
                             "(request result 1)"));
    EXPECT_EQ("Korvel: exit code 1603: the installation failed", log.back());
}

TEST_F(SilentRefusal, Windows98)
{
    SelectLanguage(false);
    WineAppVersion win98("Korvel.exe", "win98");
    EXPECT_EQ(1150u, RunSilent(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    ExpectNothingChanged();
    const std::vector<std::string> log = LogLines();
    EXPECT_TRUE(HasLine(log, "Korvel: Windows: Windows 98, "));
    // The text the main panel shows in its pane on this Windows.
    for (const std::string& line : Lines(GetMessageText(MsgOldSystem))) {
        if (line.empty()) continue;
        EXPECT_TRUE(HasLine(log, line)) << line;
    }
    EXPECT_TRUE(HasLine(log, "Korvel: decision: the driver installs on Windows 2000, XP, Vista, 7, 8, 8.1, 10 and 11 only"));
    EXPECT_EQ("Korvel: exit code 1150: this Windows is not supported", log.back());
}

// The logger test substitute plugged into Wine's device tree, as a user
// plugs the real logger in.
TEST_F(SilentRefusal, LoggerPluggedIn)
{
    const std::string loggerctl = "\"" + KdriverFile("loggerctl.exe") + "\" ";
    ASSERT_NE(0, RunTool(loggerctl + "status")) << "a logger is plugged in already";
    ASSERT_EQ(0, RunTool(loggerctl + "plug"));
    const DWORD code = RunSilent(Switches());
    EXPECT_EQ(0, RunTool(loggerctl + "remove"));

    EXPECT_EQ(2404u, code);
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    ExpectNothingChanged();
    const std::vector<std::string> log = LogLines();
    EXPECT_TRUE(HasLine(log, "Korvel: decision: a data logger is plugged in; unplug it, then start the installation again"));
    EXPECT_EQ("Korvel: exit code 2404: a data logger is plugged in", log.back());
}

} // namespace
