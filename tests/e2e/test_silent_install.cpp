// The unattended installations that go through: a first installation (the
// prefix as after an interactive one, its log against the interactive pane),
// a reinstallation, the log given in its forms and the default log, a batch
// file that reads the exit code, and runs killed part-way then run again.
#include <cstring>
#include <sstream>
#include "e2e/test_silent_install.h"

using namespace e2erun;

namespace {

TEST_F(SilentInstall, FirstInstallationShowsNothingAndEndsAsTheInteractiveOne)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    const std::string copies = PlantNumberedCopies();
    MakePolicyKey(HKEY_CURRENT_USER);
    MakePolicyKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(PlantDevice(kLoggerId));

    EXPECT_EQ(0u, RunSilent(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();

    ExpectPrefixAfterFirstInstallation(earlier);

    const std::vector<std::string> log = LogLines();
    ExpectHeaderAndExit(log, 0);
    EXPECT_TRUE(HasLine(log, "Korvel: decision: no earlier driver is installed: a first installation"));
    EXPECT_EQ(Lines(Removal(earlier, copies) + Installed() + kNextStep), PaneLinesOfLog(log));
    // The lines the run hands to the log sink: its START header and the engine's.
    EXPECT_TRUE(HasLine(log, "#########   USB  DRIVER  log from "));
    EXPECT_TRUE(HasLine(log, "Detected Operating System: " + WindowsName()));
    EXPECT_TRUE(HasLine(log, "Command line: "));
    EXPECT_TRUE(HasLine(log, "STATUS_SUCCESS"));
    EXPECT_EQ("Korvel: exit code 0: installed", log.back());
}

// The same first installation once through the panels and once unattended:
// the log holds the pane's lines, one for one.
TEST_F(SilentInstall, LogHoldsTheLinesOfTheInteractivePane)
{
    auto plant = [&] {
        PlantEarlierFiles();
        PlantNumberedCopies();
        ASSERT_TRUE(PlantDevice(kLoggerId));
    };
    plant();
    ASSERT_FALSE(HasFatalFailure());
    StartKorvel();
    ToMainPanel(false);
    PressStart();
    WaitRunOver();
    const std::string pane = uid::ControlText(main.hwnd, kPane);
    ContinueThroughFinishingPanel();
    ASSERT_FALSE(HasFatalFailure());

    CleanPrefix();
    ASSERT_TRUE(MakeProgramFolder());
    plant();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0u, RunSilent(Switches()));
    EXPECT_EQ(Lines(pane), PaneLinesOfLog(LogLines()));
}

TEST_F(SilentInstall, ReinstallationRemovesTheEarlierDriverAndInstalls)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    const std::string copies = PlantNumberedCopies();
    const auto installed = PlantInstalledDriver();
    ASSERT_TRUE(PlantDevice(kLoggerId));

    EXPECT_EQ(0u, RunSilent(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();

    EXPECT_TRUE(FileExists(InfDir() + "oem9934.inf"));
    EXPECT_FALSE(FileExists(InfDir() + "oem9935.inf"));
    for (const std::string& file : earlier) EXPECT_NE("old", ReadTextFile(file)) << file;
    ExpectNumberedCopiesHandled();
    ExpectInstalledDriver();

    const std::vector<std::string> log = LogLines();
    ExpectHeaderAndExit(log, 0);
    const size_t decided = FindLine(log, "Korvel: decision: an earlier driver is installed (completely): "
                                         "it is removed and installed again");
    const size_t answered = FindLine(log, "Korvel: decision: the earlier driver is removed; the new installation follows");
    const size_t deletion = FindLine(log, "Driver deletion completed.");
    const size_t installing = FindLine(log, "Installation of Vexo-USB Driver vers. 10.01/5F3C");
    // Decided before the run, answered after the removal, before the installation.
    EXPECT_LT(decided, deletion);
    EXPECT_LT(deletion, answered);
    EXPECT_LT(answered, installing);
    EXPECT_LT(installing, log.size());
    EXPECT_TRUE(HasLine(log, Lines(installed.first).front()));
}

// The log path with blanks, unquoted and quoted; a log that exists is added
// to, never cut.
TEST_F(SilentInstall, LogInAFolderWithBlanksInEveryFormAndAppended)
{
    ASSERT_TRUE(PlantDevice(kLoggerId));
    WriteTextFile(LogPath("quoted form.log"), "an earlier line\r\n");

    EXPECT_EQ(0u, RunSilent("/s /log=" + LogPath("unquoted form.log") + "  "));
    const std::vector<std::string> unquoted = LogLines(LogPath("unquoted form.log"));
    ExpectHeaderAndExit(unquoted, 0);
    EXPECT_TRUE(HasLine(unquoted, "Korvel: log file: " + LogPath("unquoted form.log")));

    // Installed now: the second run is a reinstallation.
    EXPECT_EQ(0u, RunSilent("/SILENT \"/LOG=" + LogPath("quoted form.log") + "\""));
    const std::vector<std::string> quoted = LogLines(LogPath("quoted form.log"));
    ASSERT_FALSE(quoted.empty());
    EXPECT_EQ("an earlier line", quoted.front());
    EXPECT_TRUE(HasLine(quoted, "Korvel: decision: an earlier driver is installed"));
    EXPECT_EQ("Korvel: exit code 0: installed", quoted.back());

    // A third run into the first log: both runs are there, in order.
    EXPECT_EQ(0u, RunSilent("/S /LOG=\"" + LogPath("unquoted form.log") + "\""));
    const std::vector<std::string> both = LogLines(LogPath("unquoted form.log"));
    const size_t first = FindLine(both, "Korvel: exit code 0: installed");
    EXPECT_LT(FindLine(both, "Korvel: unattended installation, started ", first + 1), both.size());
    EXPECT_EQ("Korvel: exit code 0: installed", both.back());
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
}

TEST_F(SilentInstall, DefaultLogInTheTemporaryFolder)
{
    char temp[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetTempPathA(MAX_PATH, temp));
    const std::string path = std::string(temp) + (temp[std::strlen(temp) - 1] == '\\' ? "" : "\\") + "Korvel_install.log";
    ::DeleteFileA(path.c_str());
    ASSERT_TRUE(PlantDevice(kLoggerId));

    EXPECT_EQ(0u, RunSilent("/SILENT"));
    const std::vector<std::string> log = LogLines(path);
    ::DeleteFileA(path.c_str());
    ExpectHeaderAndExit(log, 0);
    EXPECT_TRUE(HasLine(log, "Korvel: log file: " + path));
}

// A start-up script reads the whole exit code through %ERRORLEVEL%, as the
// README's example does; Windows 98 answers 1150, which does not fit in 8 bits.
TEST_F(SilentInstall, BatchFileReadsTheWholeExitCode)
{
    WineAppVersion win98("Korvel.exe", "win98");
    // Beside the program, where a start-up script would sit.
    const std::string script = std::string(kProgramFolder) + "\\install.cmd";
    const std::string result = std::string(kProgramFolder) + "\\errorlevel.txt";
    WriteTextFile(script, "@echo off\r\n"
                          "start \"\" /wait \"" + std::string(kProgramFolder) + "\\Korvel.exe\" /S /LOG=" + LogPath() +
                              "\r\n"
                              "echo %ERRORLEVEL%> \"" + result + "\"\r\n");
    uid::Program cmd;
    ASSERT_TRUE(cmd.Start("C:\\windows\\system32\\cmd.exe", "/c \"" + script + "\""));
    ASSERT_NE(0xFFFFFFFF, WaitSilentEnd(cmd));
    EXPECT_EQ("1150", Lines(ReadTextFile(result)).front());
    EXPECT_EQ("Korvel: exit code 1150: this Windows is not supported", LogLines().back());
}

// Runs killed at points between the start and the end, each followed by a
// whole unattended run: the prefix ends as after one uninterrupted run.
TEST_F(SilentInstall, AKilledRunIsMadeGoodByTheNextOne)
{
    auto fromScratch = [&] {
        CleanPrefix();
        ASSERT_TRUE(MakeProgramFolder());
        ASSERT_TRUE(PlantDevice(kLoggerId));
    };
    fromScratch();
    ASSERT_EQ(0u, RunSilent(Switches()));
    const PrefixState reference = Take();
    ASSERT_EQ(1, reference.ostrandDevices) << reference;
    const DWORD span = runMs;

    const int points = 10;
    int unparked = 0, installed = 0;
    for (int point = 1; point <= points; ++point) {
        const DWORD at = span * point / (points + 1);
        std::ostringstream where;
        where << "killed " << at << " ms after the start (the run took " << span << " ms)";
        SCOPED_TRACE(where.str());
        fromScratch();
        ASSERT_FALSE(HasFatalFailure());
        StartSilent(korvel, Switches());
        ASSERT_FALSE(HasFatalFailure());
        WatchWindows(korvel, at);
        korvel.Kill();
        ASSERT_FALSE(korvel.Running());
        unparked += FileExists(DeletionInf("inf"));
        installed += CountDevicesWithHardwareId(kOstrandId) > 0;

        const DWORD code = RunSilent(Switches());
        EXPECT_EQ(0u, code);
        EXPECT_EQ(reference, Take());
        EXPECT_FALSE(FileExists(DeletionInf("inf")));
    }
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    std::printf("kills: %d with the deletion INF out, %d after the driver was installed\n", unparked, installed);
    // The points reach into the uninstallation and past the installation.
    EXPECT_GT(unparked, 0);
    EXPECT_GT(installed, 0);
}

} // namespace
