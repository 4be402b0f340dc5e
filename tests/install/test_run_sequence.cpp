// The run sequence of START on the prefix's real files with the real engine
// in-process: which moments its watcher meets, in which order among the
// texts the procedures report, how each path ends and where a file error
// leaves it. The main panel and the unattended run both rely on this order.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "framework/file_error.h"
#include "install/run_sequence.h"
#include "platform/platform.h"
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
    void RemovalErrorIgnored(const std::string& error) override { Moment("RemovalErrorIgnored: " + error); }
    void RemovalStageOver() override { Moment("RemovalStageOver"); }
    bool GoOnWithInstallation() override
    {
        Moment("GoOnWithInstallation");
        return goOn;
    }
    void InstallationResumed() override { Moment("InstallationResumed"); }
    void InstallRequestStarting() override { Moment("InstallRequestStarting"); }
    void InstallRequestDone() override { Moment("InstallRequestDone"); }
    void OutcomeKnown(bool installed) override { Moment(installed ? "OutcomeKnown: installed" : "OutcomeKnown: failed"); }
    void RunOver() override { Moment("RunOver"); }

    std::vector<std::string> events;  // "<moment>" or the pane text
    size_t logLinesAtStart = 0;
    bool goOn = true;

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
        UseCommandLine("\"" + folder + "\\test_install_run_procedures.exe\"");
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

    EXPECT_EQ((std::vector<std::string>{ "<RunStarting>", GetMessageText(MsgInstalling1001), "<InstallRequestStarting>",
                                         "<InstallRequestDone>", "<OutcomeKnown: installed>",
                                         GetMessageText(MsgContinueNextStep), "<RunOver>" }),
              Skeleton(run.events));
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
                                         GetMessageText(MsgInstalling1001), "<InstallRequestStarting>",
                                         "<InstallRequestDone>", "<OutcomeKnown: installed>",
                                         GetMessageText(MsgContinueNextStep), "<RunOver>" }),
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
    EXPECT_EQ((std::vector<std::string>{ "<RunStarting>", GetMessageText(MsgInstalling1001), "<InstallRequestStarting>",
                                         "<InstallRequestDone>", "<OutcomeKnown: failed>", "<RunOver>" }),
              Skeleton(run.events));
    EXPECT_EQ(RunStep::Installing, sequence.Step());
    EXPECT_EQ(0, App().m_bShowFinish);
}

// A file error of the removal: ignored, and reported to the watcher, in the
// removal stage of a reinstallation; it leaves the run in the installation.
TEST_F(RunSequence, FileErrorOfTheRemoval)
{
    App().m_bReinstall = 1;
    HeldFile holder(earlier, 0);
    ASSERT_TRUE(holder.IsOpen());
    CRunSequence sequence(run, run);
    std::string error;
    try {
        sequence.Run(0);
    } catch (const CFileException& e) {
        error = e.GetErrorMessage();
    }
    const std::string expected = "A sharing violation occurred while accessing " + earlier + ".";
    EXPECT_EQ(expected, error);
    EXPECT_EQ(RunStep::RemovingEarlierFiles, sequence.Step());
    EXPECT_EQ((std::vector<std::string>{ "<RunStarting>", "<RemovalErrorIgnored: " + expected + ">",
                                         GetMessageText(MsgDeletionCompleted), "<RemovalStageOver>",
                                         "<GoOnWithInstallation>", "<InstallationResumed>" }),
              Skeleton(run.events));
    EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId));
}

} // namespace
