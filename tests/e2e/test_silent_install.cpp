// The unattended installations that go through: a first installation (the
// prefix as after an interactive one, its log against the interactive pane),
// a reinstallation, the log given in its forms and the default log, a batch
// file that reads the exit code, and runs killed part-way then run again.
#include <cstring>
#include <memory>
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
    // The planted evidence is files only (no enumeration key): partly installed.
    const size_t decided = FindLine(log, "Korvel: decision: an earlier driver is installed (partly): "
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

// An earlier driver file that another program holds open (or Windows, for a
// driver that is still loaded): the pane reports it, the run goes on and
// installs, and ends in 3010, since the earlier driver may stay loaded until
// Windows restarts; the log names the file.
TEST_F(SilentInstall, LockedEarlierFileEndsInARestart)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    PlantInstalledDriver();
    ASSERT_TRUE(PlantDevice(kLoggerId));
    // A driver file the installation does not put back.
    const std::string locked = is64 ? DriversDir() + "Vexo_USBdrv64_10_02.sys" : earlier[2];
    HeldFile holder(locked, 0);
    ASSERT_TRUE(holder.IsOpen());

    EXPECT_EQ(3010u, RunSilent(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    EXPECT_TRUE(FileExists(locked));
    EXPECT_EQ(1, CountDevicesWithHardwareId(kOstrandId));
    const std::vector<std::string> log = LogLines();
    // Both removals of the reinstallation meet it.
    const std::vector<std::string> report = Lines(NotDeleted(locked, ERROR_SHARING_VIOLATION));
    EXPECT_LT(FindLine(log, report[0], FindLine(log, report[0]) + 1), log.size());
    EXPECT_TRUE(HasLine(log, "Korvel: the driver is installed; earlier driver files could not be removed (" + locked +
                                 "): the earlier driver may stay loaded until Windows restarts"))
        << ReadTextFile(LogPath());
    EXPECT_EQ("Korvel: exit code 3010: installed; Windows must be restarted to complete the installation", log.back());
}

// A package the PC may only read, as on a read-only share that many PCs
// install from: the run never writes into it, and the earlier package is
// still uninstalled (with a copy of the deletion INF in a folder of the run's
// own, gone afterwards). Wine lets root rename a read-only file, so every
// package file is also held open by a reader that lets nobody else write or
// rename it, as a read-only share does.
TEST_F(SilentInstall, ReadOnlyPackageStillUninstallsTheEarlierOne)
{
    PlantInstalledDriver();
    ASSERT_TRUE(PlantDevice(kLoggerId));
    std::vector<std::string> files;
    for (const char* name : { "\\Vexo_USBdrv_2008.inf", "\\vexo_usbdrv_2008.cat", "\\vexo_usbdrv_2008_vista.cat",
                              "\\Vexo_USBdrv10_01.sys", "\\DriverDEL\\Vexo_USBdrvDEL.___",
                              "\\64BIT\\Vexo_USBdrv10_02.inf", "\\64BIT\\vexo_usbdrv10_02.cat",
                              "\\64BIT\\vexo_usbdrv10_02_vista.cat", "\\64BIT\\Vexo_USBdrv64_10_02.sys",
                              "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___" })
        files.push_back(std::string(kProgramFolder) + name);
    std::vector<std::string> contents;
    std::vector<std::unique_ptr<HeldFile>> readers;
    for (const std::string& file : files) {
        contents.push_back(ReadTextFile(file));
        ASSERT_TRUE(::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY)) << file;
        readers.push_back(std::make_unique<HeldFile>(file, FILE_SHARE_READ));
        ASSERT_TRUE(readers.back()->IsOpen()) << file;
    }

    EXPECT_EQ(0u, RunSilent(Switches()));
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    const std::vector<std::string> log = LogLines();
    const std::string deletionInf = is64 ? "Vexo_USBdrvDEL64_10_02.inf" : "Vexo_USBdrvDEL.inf";
    EXPECT_FALSE(HasLine(log, "Impossible to uninstall driver.")) << ReadTextFile(LogPath());
    const size_t uninstall = FindLine(log, "Command line: ");
    ASSERT_LT(uninstall, log.size());
    EXPECT_NE(std::string::npos, log[uninstall].find("\\KorvelRun")) << log[uninstall];
    EXPECT_NE(std::string::npos, log[uninstall].find("\\" + deletionInf + " -log ")) << log[uninstall];
    EXPECT_EQ(" uninstall", log[uninstall].substr(log[uninstall].size() - 10));
    EXPECT_EQ("STATUS_SUCCESS", log[FindLine(log, "STATUS_", uninstall)]);
    ExpectInstalledDriver();

    readers.clear();
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(contents[i], ReadTextFile(files[i])) << files[i];
        EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_READONLY), FileAttributes(files[i]) & FILE_ATTRIBUTE_READONLY)
            << files[i];
    }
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

    // Timed kills spread over the run, and one as soon as the driver is
    // installed: the uninstallation's waits take most of a run, so a timed
    // point may not reach past the installation.
    const int points = 10;
    int inUninstallation = 0, installed = 0;
    for (int point = 1; point <= points + 1; ++point) {
        const DWORD at = span * point / (points + 1);
        std::ostringstream where;
        if (point <= points) where << "killed " << at << " ms after the start (the run took " << span << " ms)";
        else where << "killed once the driver is installed";
        SCOPED_TRACE(where.str());
        fromScratch();
        ASSERT_FALSE(HasFatalFailure());
        StartSilent(korvel, Switches());
        ASSERT_FALSE(HasFatalFailure());
        if (point <= points) {
            WatchWindows(korvel, at);
        } else {
            EXPECT_TRUE(uid::WaitUntil([&] {
                for (const uid::Window& w : uid::TopWindows(korvel.Pid()))
                    windowsSeen.push_back(w.cls + " \"" + w.title + "\"");
                return CountDevicesWithHardwareId(kOstrandId) > 0 || !korvel.Running();
            }, 90000));
        }
        korvel.Kill();
        ASSERT_FALSE(korvel.Running());
        // In the uninstallation: the run's own folder is there.
        inUninstallation += !RunFolders().empty();
        installed += CountDevicesWithHardwareId(kOstrandId) > 0;

        const DWORD code = RunSilent(Switches());
        EXPECT_EQ(0u, code);
        EXPECT_EQ(reference, Take());
        EXPECT_FALSE(FileExists(DeletionInf("inf")));
        EXPECT_TRUE(RunFolders().empty()) << RunFolders().front();
    }
    EXPECT_TRUE(windowsSeen.empty()) << windowsSeen.front();
    std::printf("kills: %d in the uninstallation, %d after the driver was installed\n", inUninstallation, installed);
    // The points reach into the uninstallation and past the installation.
    EXPECT_GT(inUninstallation, 0);
    EXPECT_GT(installed, 0);
}

} // namespace
