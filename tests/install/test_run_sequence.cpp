// The run sequence of START on the prefix's real files with the real engine
// in-process: which moments its watcher meets, in which order among the
// texts the procedures report, how each path ends and what of it the run
// keeps for its outcome. The main panel and the unattended run both rely on
// this order.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/run_texts.h"
#include "engine/engine_output.h"
#include "install/run_sequence.h"
#include "platform/platform.h"
#include "platform/process_kind.h"
#include "tools/prefixkit/prefix_kit.h"
#include "support/recording_log_sink.h"
#include "support/seam_guard.h"
#include "support/test_app.h"

namespace {

const char kOstrandId[] = "*OSTRAND6";

// The procedures with a recorder for a pane, and a watcher that records its
// moments on the same time line.
class CRecordedRun : public CInstallProcedures, public CRunWatcher {
public:
    CRecordedRun() : CInstallProcedures(0) {}

    void RunStarting() override { Moment("RunStarting"); logLinesAtStart = LogLines().size(); }
    void RemovalStageOver() override { Moment("RemovalStageOver"); }
    bool GoOnWithInstallation() override
    {
        Moment("GoOnWithInstallation");
        if (atQuestion) atQuestion();
        return goOn;
    }
    void InstallationResumed() override { Moment("InstallationResumed"); }
    void InstallRequestStarting() override { Moment("InstallRequestStarting"); }
    void InstallRequestDone() override { Moment("InstallRequestDone"); }
    void OutcomeKnown(bool installed) override { Moment(installed ? "OutcomeKnown: installed" : "OutcomeKnown: failed"); }
    void RunOver() override { Moment("RunOver"); }
    void InstallationRegistered(const Registration& registration) override
    {
        Moment(std::string("InstallationRegistered: ") + (registration.registered ? "yes" : registration.note));
    }

    std::vector<std::string> events;  // "<moment>" or the pane text
    size_t logLinesAtStart = 0;
    bool goOn = true;
    std::function<void()> atQuestion;

protected:
    void ShowProgress(const std::string& text) override { events.push_back(text); }

private:
    void Moment(const std::string& name) { events.push_back("<" + name + ">"); }
};

// The moments, and of the pane texts only those the sequence itself adds or
// that mark where the installation starts.
std::vector<std::string> Skeleton(const std::vector<std::string>& events)
{
    const std::vector<std::string> marks = { GetMessageText(MsgDeletionCompleted), GetMessageText(MsgInstalling1001),
                                             GetMessageText(MsgContinueNextStep), "Failed uninstallation \n" };
    std::vector<std::string> kept;
    for (const std::string& e : events) {
        bool mark = e[0] == '<';
        for (const std::string& m : marks) mark = mark || e == m;
        if (mark) kept.push_back(e);
    }
    return kept;
}

class RunSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        CKorvelApp& app = App();
        app.m_nWinCode = GetWindowsCode();
        app.m_nWinClass = WindowsClassOf(app.m_nWinCode);
        app.m_bReinstall = 0;
        app.m_bInstallMode = 0;
        app.m_bShowFinish = 0;
        app.m_strInf2008 = "Vexo_USBdrv_2008.inf";
        app.m_strInf1002 = "Vexo_USBdrv10_02.inf";
        app.m_strInfDel = "Vexo_USBdrvDEL.inf";
        app.m_strInfDel64 = "Vexo_USBdrvDEL64_10_02.inf";
        folder = MakeProgramFolder("sequence");
        // The program's own file lies in its folder, as Korvel.exe beside its
        // package does (a successful run keeps a copy of it).
        char self[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, self, MAX_PATH);
        ::CopyFileA(self, (folder + "\\test_install_run_procedures.exe").c_str(), FALSE);
        UseCommandLine("\"" + folder + "\\test_install_run_procedures.exe\"");
        UseProgramFile(folder + "\\test_install_run_procedures.exe");
        ReenumerateLikeWindows();
        RecordPauses();
        boxes = &RecordMessageBoxes();
        LogLines().clear();
        run.m_strLogName = "Vexo_USBins2008.txt";
        earlier = planted.Add(InfDir() + (is64 ? "Vexo_USBdrv10_02.inf" : "Vexo_USBdriver.inf"), "old");
    }
    void TearDown() override
    {
        EXPECT_TRUE(boxes->empty()) << (*boxes)[0].text;
        RemoveRegistration();
        RemoveTree(folder);
        for (const char* name : { "Vexo_USBdrv_2008.inf", "Vexo_USBdrv_2008.PNF", "Vexo_USBdrv10_02.PNF" })
            ::DeleteFileA((InfDir() + name).c_str());
        RemoveDevicesWithHardwareId(kOstrandId);
        for (const char* name : { "Vexo_USBdrv10_01.sys", "Vexo_USBdrv64_10_02.sys" }) {
            ::DeleteFileA((DriversDir() + name).c_str());
            ::DeleteFileA((WindowsDir() + "\\System32\\Drivers\\" + name).c_str());
        }
    }

    const bool is64 = Is64BitWindows();
    SeamGuard seam;
    PlantedFiles planted;
    std::string folder, earlier;
    std::vector<BoxRecord>* boxes = nullptr;
    CRecordedRun run;
};

TEST_F(RunSequence, FirstInstallation)
{
    App().m_bInstallMode = 1;
    CRunSequence sequence(run, run);
    EXPECT_EQ(RunEnd::Installed, sequence.Run(0));

    EXPECT_EQ((std::vector<std::string>{ "<RunStarting>", "<InstallRequestStarting>", GetMessageText(MsgInstalling1001),
                                         "<InstallRequestDone>", "<OutcomeKnown: installed>",
                                         GetMessageText(MsgContinueNextStep), "<RunOver>",
                                         "<InstallationRegistered: yes>" }),
              Skeleton(run.events));
    // Registered after the run's last text, with the program this run is.
    EXPECT_EQ("\"" + KeptFolderPath() + "\\test_install_run_procedures.exe\" /UNINSTALL",
              UninstallEntryValue("UninstallString"));
    // The installation starts after the removal reported the earlier file.
    EXPECT_EQ(GetMessageText(MsgDelete) + earlier, run.events[1]);
    EXPECT_EQ(RunStep::Finished, sequence.Step());
    EXPECT_EQ(1, App().m_bShowFinish);
    // The folders are read before the panel is told, the START header comes after.
    EXPECT_EQ(WindowsDir(), std::string(run.m_szWindowsDir));
    EXPECT_EQ(InfDir(), App().m_strInfDir);
    EXPECT_EQ(DriversDir(), App().m_strDriversDir);
    EXPECT_EQ(0u, run.logLinesAtStart);
    ASSERT_GE(LogLines().size(), 3u);
    EXPECT_EQ(0u, LogLines()[0].find("\r\n\r\n\r\n#########   USB  DRIVER  log from "));
    EXPECT_EQ("DriverDEL\\", run.m_strDelSubdir);
    EXPECT_EQ("64BIT\\DriverDEL\\", run.m_strDelSubdir64);
}

TEST_F(RunSequence, ReinstallationThatGoesOn)
{
    App().m_bReinstall = 1;
    CRunSequence sequence(run, run);
    EXPECT_EQ(RunEnd::Installed, sequence.Run(0));
    EXPECT_EQ((std::vector<std::string>{ "<RunStarting>", GetMessageText(MsgDeletionCompleted), "<RemovalStageOver>",
                                         "<GoOnWithInstallation>", "<InstallationResumed>",
                                         "<InstallRequestStarting>", GetMessageText(MsgInstalling1001),
                                         "<InstallRequestDone>", "<OutcomeKnown: installed>",
                                         GetMessageText(MsgContinueNextStep), "<RunOver>",
                                         "<InstallationRegistered: yes>" }),
              Skeleton(run.events));
}

TEST_F(RunSequence, ReinstallationThatStopsAfterTheRemoval)
{
    App().m_bReinstall = 1;
    run.goOn = false;
    CRunSequence sequence(run, run);
    EXPECT_EQ(RunEnd::StoppedAfterRemoval, sequence.Run(0));
    EXPECT_EQ((std::vector<std::string>{ "<RunStarting>", GetMessageText(MsgDeletionCompleted), "<RemovalStageOver>",
                                         "<GoOnWithInstallation>" }),
              Skeleton(run.events));
    EXPECT_EQ(RunStep::RemovingEarlierFiles, sequence.Step());
    EXPECT_FALSE(FileExists(earlier));
    EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId));
    EXPECT_EQ(0, App().m_bShowFinish);
    EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
}

// Neither a reinstallation nor the fresh-installation path: the header is
// logged, then the run ends without touching anything.
TEST_F(RunSequence, NothingToInstall)
{
    CRunSequence sequence(run, run);
    EXPECT_EQ(RunEnd::NothingToInstall, sequence.Run(0));
    EXPECT_EQ(std::vector<std::string>{ "<RunStarting>" }, run.events);
    EXPECT_EQ(3u, LogLines().size());
    EXPECT_EQ("old", ReadTextFile(earlier));
}

TEST_F(RunSequence, FailedInstallation)
{
    App().m_bInstallMode = 1;
    const std::string inf = folder + (is64 ? "\\64BIT\\Vexo_USBdrv10_02.inf" : "\\Vexo_USBdrv_2008.inf");
    ASSERT_TRUE(::DeleteFileA(inf.c_str()));
    CRunSequence sequence(run, run);
    EXPECT_EQ(RunEnd::Failed, sequence.Run(0));
    EXPECT_EQ((std::vector<std::string>{ "<RunStarting>", "<InstallRequestStarting>", GetMessageText(MsgInstalling1001),
                                         "<InstallRequestDone>", "<OutcomeKnown: failed>", "<RunOver>" }),
              Skeleton(run.events));
    EXPECT_EQ(RunStep::Installing, sequence.Step());
    EXPECT_EQ(0, App().m_bShowFinish);
    // Only a successful installation is registered.
    EXPECT_EQ("no entry", UninstallEntryValue("DisplayName"));
    EXPECT_FALSE(FileExists(KeptFolderPath()));
}

// An earlier file held open by another program: reported, and the run goes
// on to the installation. The run keeps what the last removal had to leave,
// so a file let go before the second removal of a reinstallation is not
// kept; what an earlier run kept does not count.
TEST_F(RunSequence, LockedFileOfTheRemoval)
{
    struct Case {
        const char* what;
        BYTE reinstall;
        bool letGoAtTheQuestion;
        bool kept;
    };
    const Case cases[] = {
        { "first installation", 0, false, true },
        { "reinstallation", 1, false, true },
        { "reinstallation, let go before the second removal", 1, true, false },
    };
    // A driver file the installation does not put back.
    const std::string locked =
        planted.Add(DriversDir() + (is64 ? "Vexo_USBdrv64_10_02.sys" : "Vexo_USBdriver.sys"), "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTextFile(locked, "old");
        App().m_bReinstall = c.reinstall;
        App().m_bInstallMode = !c.reinstall;
        auto holder = std::make_unique<HeldFile>(locked, 0);
        ASSERT_TRUE(holder->IsOpen());
        CRecordedRun fresh;
        fresh.m_strLogName = "Vexo_USBins2008.txt";
        if (c.letGoAtTheQuestion) fresh.atQuestion = [&] { holder.reset(); };
        fresh.m_bRestartRequested = TRUE;
        fresh.m_astrKeptFiles = { "from an earlier run" };
        fresh.m_strPackageFault = "from an earlier run";
        CRunSequence sequence(fresh, fresh);

        EXPECT_EQ(RunEnd::Installed, sequence.Run(0));

        const std::string lockedText =
            GetMessageText(MsgDelete) + locked + "\r\n" + "     " + SystemText(ERROR_SHARING_VIOLATION);
        size_t reports = 0;
        for (const std::string& e : fresh.events) reports += e == lockedText;
        EXPECT_EQ(c.reinstall && !c.letGoAtTheQuestion ? 2u : 1u, reports);
        EXPECT_EQ(c.kept ? std::vector<std::string>{ locked } : std::vector<std::string>{}, fresh.m_astrKeptFiles);
        // The earlier driver may stay loaded: the pane's last line says to
        // restart Windows before the logger is plugged in.
        const std::string restart = GetRunText(TxtRestartBeforePlugIn) + "\r\n";
        EXPECT_EQ(c.kept ? 1 : 0, std::count(fresh.events.begin(), fresh.events.end(), restart));
        if (c.kept) {
            const auto over = std::find(fresh.events.begin(), fresh.events.end(), "<RunOver>");
            ASSERT_NE(fresh.events.begin(), over);
            EXPECT_EQ(restart, *(over - 1));
        }
        // Under WOW64 the engine copies the driver files into the native
        // drivers folder itself and meets the held one again: Windows
        // replaces it at the next restart. On 32-bit Windows the held file is
        // not put back; the native program's update is Wine's, which copies
        // without asking for a restart (Windows would ask).
        EXPECT_EQ(RunsUnderWow64() && c.kept, fresh.m_bRestartRequested != FALSE);
        EXPECT_EQ("", fresh.m_strPackageFault);
        EXPECT_EQ(RunStep::Finished, sequence.Step());
        EXPECT_EQ(1, CountDevicesWithHardwareId(kOstrandId));
        holder.reset();
        RemoveDevicesWithHardwareId(kOstrandId);
    }
}

// The uninstallation of the earlier package fails, and the run knows it
// (the unattended run fails for it); Windows asking only for a restart to
// finish it (Ostrand still loaded) is no failure. The installation goes on
// after it in every case.
TEST_F(RunSequence, FailedUninstallationOfTheEarlierPackage)
{
    struct Case {
        const char* what;
        std::string parkedContent;  // empty: the sample's deletion INF
        bool longFolder;            // the program folder's path is too long for the deletion INF
        bool ostrandInUse;
        bool failed, restart;
    };
    const Case cases[] = {
        { "uninstalled", "", false, false, false, false },
        { "the engine fails", "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=VexoLogger\r\n", false, false,
          true, false },
        { "the deletion INF's path is too long", "", true, false, true, false },
        { "Ostrand stays loaded until the restart", "", false, true, false, true },
    };
    const std::string parked = folder + (is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.___"
                                              : "\\DriverDEL\\Vexo_USBdrvDEL.___");
    const std::string sample = ReadTextFile(parked);
    ASSERT_FALSE(sample.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeamGuard each;
        ReenumerateLikeWindows();
        RecordPauses();
        boxes = &RecordMessageBoxes({ IDCANCEL, IDCANCEL, IDCANCEL, IDCANCEL, IDCANCEL, IDCANCEL });
        WriteTextFile(parked, c.parkedContent.empty() ? sample : c.parkedContent);
        if (c.longFolder) UseProgramFile(folder + "\\" + std::string(240, 'x') + "\\test_install_run_procedures.exe");
        else UseProgramFile(folder + "\\test_install_run_procedures.exe");
        if (c.ostrandInUse) OstrandInUse(1, 2);
        App().m_bInstallMode = 1;
        CRecordedRun fresh;
        fresh.m_strLogName = "Vexo_USBins2008.txt";
        fresh.m_bUninstallFailed = !c.failed;  // what an earlier run left does not count
        CRunSequence sequence(fresh, fresh);
        sequence.Run(0);
        EXPECT_EQ(c.failed, fresh.m_bUninstallFailed != FALSE);
        EXPECT_EQ(c.restart, fresh.m_bRestartRequested != FALSE);
        // The pane reports the uninstallation as not done in both cases, as before.
        EXPECT_EQ(c.failed || c.restart,
                  std::count(fresh.events.begin(), fresh.events.end(), "Failed uninstallation \n") == 1);
        EXPECT_TRUE(sequence.Step() >= RunStep::Installing) << "the installation followed";
        // The engine's own boxes (its failure, the retry prompt) were answered; they are not the subject here.
        boxes->clear();
        RemoveDevicesWithHardwareId(kOstrandId);
    }
    // The engine's error text only grows in a process: later tests read its boxes afresh.
    g_strEngineError = "";
}

} // namespace
