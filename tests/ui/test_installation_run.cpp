// START on the real main panel, driven from inside its modal loop: the whole
// run on the prefix's real files with the real engine in-process, the sample
// package in a program folder, boxes and pauses through the seam.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "support/test_app.h"
#include "platform/platform.h"
#include "platform/process_kind.h"
#include "catalogue/catalogue.h"
#include "catalogue/message_ids.h"
#include "catalogue/signature_texts.h"
#include "engine/signature_errors.h"
#include "support/setup_refusal.h"
#include "catalogue/run_texts.h"
#include "resources/resource.h"
#include "tools/prefixkit/prefix_kit.h"
#include "support/recording_log_sink.h"
#include "support/seam_guard.h"
#include "ui/app_state.h"
#include "ui/korvel_dlg.h"
#include "ui/panel_driver.h"
#include "ui/panel_text.h"
#include "tools/uidriver/uidriver.h"

using namespace paneltest;

namespace {

const char kLoggerId[] = "USB\\VID_5F3C&PID_0101";
const char kOstrandId[] = "*OSTRAND6";

std::string Deleted(const std::string& path)
{
    return "  Delete " + path + "\r\n";
}

// What the main panel shows, read from its controls.
struct Shown {
    std::string pane, status, label, start;
    bool paneVisible = false, statusVisible = false, startEnabled = false, exitVisible = false, cancelVisible = false;
};

// Visible reads the control's own style, so this also works on a panel that has ended and is
// hidden but not yet destroyed.
Shown Capture(HWND d)
{
    Shown s;
    s.pane = Text(d, IDC_PROGRESS);
    s.status = Text(d, IDC_STATUS_LINE);
    s.label = Text(d, IDC_WIN_LABEL);
    s.start = Text(d, IDC_START);
    s.paneVisible = Visible(d, IDC_PROGRESS);
    s.statusVisible = Visible(d, IDC_STATUS_LINE);
    s.startEnabled = Enabled(d, IDC_START);
    s.exitVisible = Visible(d, IDOK);
    s.cancelVisible = Visible(d, IDCANCEL);
    return s;
}

// Which finishing panel a dialog is, by its controls; empty when none.
std::string FinishingPanelOf(HWND d)
{
    if (::GetDlgItem(d, IDC_FINEXP_PAGE1)) return "XP";
    if (::GetDlgItem(d, IDC_FINEVISTA_ANNOUNCEMENT)) return "Vista";
    // A dialog with neither control gives "other". A test left with an empty string never had its
    // finishing script run.
    return "other";
}

class InstallationRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        CKorvelApp& app = FreshAppState(is64 ? WinClassNT6 : WinClassNT5);
        app.m_nWinCode = GetWindowsCode();
        app.m_strInf2008 = "Vexo_USBdrv_2008.inf";
        app.m_strInf1002 = "Vexo_USBdrv10_02.inf";
        app.m_strInfDel = "Vexo_USBdrvDEL.inf";
        app.m_strInfDel64 = "Vexo_USBdrvDEL64_10_02.inf";
        folder = MakeProgramFolder("run");
        // The program runs from the program folder: its own file is there.
        UseCommandLine("\"" + folder + "\\test_run_panels.exe\"");
        UseProgramFile(folder + "\\test_run_panels.exe");
        // The run reports the program folder under this path, so expected texts join it to
        // whatever follows `folder` in a path.
        appDir = "C:\\KORVELTEST\\RUN";
        ReenumerateLikeWindows();
        RecordPauses();
        // The recorded lines outlive a test, and the tests read them by index and count.
        LogLines().clear();
        first = planted.Add(is64 ? InfDir() + "Vexo_USBdrv10_02.inf" : InfDir() + "Vexo_USBdriver.inf", "old");
        last = planted.Add(DriversDir() + (is64 ? "Vexo_USBdrv64_10_02.sys" : "Vexo_USBdrv10_01.sys"), "old");
        copy = planted.Add(InfDir() + "oem9921.inf", "[Models]\r\nLogger=Install," + std::string(kLoggerId) + "\r\n");
        copyPnf = planted.Add(InfDir() + "oem9921.PNF", "precompiled");
    }
    void TearDown() override
    {
        // The log lines go to the recorder, so no file may appear at the log path. Checked before
        // the folder is removed, or it would prove nothing.
        EXPECT_FALSE(FileExists(folder + "\\Vexo_USBins2008.txt"));
        RemoveTree(folder);
        // Files that an installation adds to the INF folder; Vexo_USBdrv10_02.inf is not listed
        // because on 64-bit Windows it is the planted path in `first`.
        for (const char* name : { "Vexo_USBdrv_2008.inf", "Vexo_USBdrv_2008.PNF", "Vexo_USBdrv10_02.PNF" })
            ::DeleteFileA((InfDir() + name).c_str());
        // FirstInstallationThenContinue expects exactly one such device, so none may be carried
        // over from another test.
        RemoveDevicesWithHardwareId(kOstrandId);
        // Driver files the installations placed, wherever this bitness puts them.
        for (const char* name : { "Vexo_USBdrv10_01.sys", "Vexo_USBdrv64_10_02.sys" })
            ::DeleteFileA((WindowsDir() + "\\System32\\Drivers\\" + name).c_str());
        // A script left over means that a panel the test counted on never opened.
        EXPECT_EQ(0u, PendingScripts());
    }

    std::string Removal() const { return Deleted(first) + Deleted(last) + Deleted(copyPnf); }
    std::string InfName() const { return is64 ? "Vexo_USBdrv10_02.inf" : "Vexo_USBdrv_2008.inf"; }
    std::string DeletionInf() const
    {
        return folder + (is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02" : "\\DriverDEL\\Vexo_USBdrvDEL");
    }
    // `engineText`: what the pane shows of the engine's answer before the outcome.
    std::string Installed(const std::string& engineText = std::string()) const
    {
        return GetMessageText(179) + GetMessageText(180) + "   " + InfName() + "\r\n" + engineText +
               GetMessageText(is64 ? 200 : 181);
    }
    std::string NotInstalled(const std::string& engineText) const
    {
        return GetMessageText(179) + GetMessageText(180) + "   " + InfName() + "\r\n" + engineText +
               GetMessageText(is64 ? 201 : 182);
    }
    // Presses START and captures the panel afterwards.
    void Start(HWND d, Shown& after)
    {
        Click(d, IDC_START);
        after = Capture(d);
    }

    const bool is64 = Is64BitWindows();
    SeamGuard seam;
    PlantedFiles planted;
    std::string folder, appDir, first, last, copy, copyPnf;
    // Constructed before SetUp runs, so its constructor cannot see the state prepared there. Tests
    // that show several panels make a new one for each.
    CKorvelDlg dlg;
};

TEST_F(InstallationRun, FirstInstallationThenContinue)
{
    App().m_bInstallMode = 1;
    App().m_bFirstInstall = 1;
    std::vector<BoxRecord>& boxes = RecordMessageBoxes();
    Shown before, after;
    std::string finishing;
    WhenShown({ [&](HWND d) {
                   before = Capture(d);
                   Start(d, after);
                   // The same button now leads on to the finishing panel, which the second script
                   // takes.
                   Click(d, IDC_START);  // "Continue"
               },
                [&](HWND f) {
                    finishing = FinishingPanelOf(f);
                    Click(f, IDOK);
                } });
    EXPECT_EQ(IDOK, dlg.DoModal());

    EXPECT_FALSE(before.paneVisible);
    EXPECT_EQ(Removal() + Installed() + GetMessageText(187), after.pane);
    EXPECT_TRUE(after.paneVisible);
    EXPECT_EQ(GetMessageText(151), after.status);
    EXPECT_TRUE(after.statusVisible);
    EXPECT_EQ(GetMessageText(137), after.label);
    EXPECT_EQ(GetMessageText(143), after.start);
    EXPECT_TRUE(after.startEnabled);
    EXPECT_FALSE(after.exitVisible);
    EXPECT_FALSE(after.cancelVisible);
    EXPECT_EQ(GetMessageText(154), dlg.m_strHint2);
    EXPECT_EQ(2, dlg.m_nHintSel);
    EXPECT_TRUE(App().m_bRunOver);
    EXPECT_TRUE(App().m_bShowFinish);
    EXPECT_EQ(is64 ? "Vista" : "XP", finishing);
    // boxes[0] is read for the message only when the check fails, and then there is at least one
    // box.
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;

    // The earlier files are gone, the new driver's root device is there. Where
    // an earlier file has the name of a new one, the installation puts the new
    // one in its place: the 32-bit driver file, and on 64-bit Windows the INF,
    // whose copy Wine names after the original.
    EXPECT_NE("old", ReadTextFile(first));
    EXPECT_NE("old", ReadTextFile(last));
    EXPECT_FALSE(FileExists(copy));
    EXPECT_EQ(1, CountDevicesWithHardwareId(kOstrandId));
    // The uninstallation works with the deletion INF under its .inf name; after the run it must be
    // parked again.
    EXPECT_TRUE(FileExists(DeletionInf() + ".___"));

    // The START header: log path beside the program, the panel's Windows name and folder.
    EXPECT_EQ(appDir + "\\Vexo_USBins2008.txt", std::string(dlg.m_szLogPath));
    ASSERT_GE(LogLines().size(), 3u);
    // The fixed start of the line is looked for at position 0; what follows "log from " is left
    // open.
    EXPECT_EQ(0u, LogLines()[0].find("\r\n\r\n\r\n#########   USB  DRIVER  log from "));
    bool known = false;
    EXPECT_EQ("Detected Operating System: " + GetWindowsName(known) + "\n", LogLines()[1]);
    EXPECT_EQ("Windows Directory: " + WindowsDir() + "\n", LogLines()[2]);
}

// No ends the run after the removal and closes the panel by itself: the script neither presses the
// button again nor calls EndDialog, yet DoModal returns IDOK.
TEST_F(InstallationRun, ReinstallAnsweredNoEndsAfterTheRemoval)
{
    App().m_bReinstall = 1;
    std::vector<BoxRecord>& boxes = RecordMessageBoxes({ IDNO });
    std::string pane;
    WhenShown({ [&](HWND d) {
        Click(d, IDC_START);
        // The panel has ended by now, but its controls can be read until DoModal returns.
        pane = Text(d, IDC_PROGRESS);
    } });
    EXPECT_EQ(IDOK, dlg.DoModal());

    EXPECT_EQ(Removal() + GetMessageText(156), pane);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(GetMessageText(170), boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL), boxes[0].type);
    EXPECT_EQ(GetMessageText(144), dlg.m_strHint2);
    EXPECT_TRUE(App().m_bRunOver);
    EXPECT_FALSE(App().m_bShowFinish);
    EXPECT_TRUE(LogLinesStartingWith("Command line:").empty());
}

TEST_F(InstallationRun, ReinstallAnsweredYesRemovesTwiceThenInstalls)
{
    App().m_bReinstall = 1;
    std::vector<BoxRecord>& boxes = RecordMessageBoxes({ IDYES });
    Shown after;
    WhenShown({ [&](HWND d) {
        Start(d, after);
        ::EndDialog(d, IDABORT);
    } });
    dlg.DoModal();

    // The second removal finds nothing more to delete.
    EXPECT_EQ(Removal() + GetMessageText(156) + Installed() + GetMessageText(187), after.pane);
    EXPECT_EQ(GetMessageText(151), after.status);
    EXPECT_EQ(GetMessageText(143), after.start);
    EXPECT_TRUE(after.startEnabled);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(GetMessageText(170), boxes[0].text);
    EXPECT_EQ(GetMessageText(154), dlg.m_strHint2);
    EXPECT_EQ(2u, LogLinesStartingWith("Command line:").size());  // uninstall, then install
}

TEST_F(InstallationRun, LockedDriverFileIsReportedAndTheRunGoesOn)
{
    // Held open without sharing, a driver file that the installation does not
    // put back: resetting its attributes fails.
    const std::string locked = is64 ? last : planted.Add(DriversDir() + "Vexo_USBdriver.sys", "in use");
    HeldFile holder(locked, 0);
    ASSERT_TRUE(holder.IsOpen());
    const std::string lockedText =
        "  Delete " + locked + "\r\n" + "     " + SystemText(ERROR_SHARING_VIOLATION) + "\r\n";
    const std::string removal =
        Deleted(first) + lockedText + (is64 ? std::string() : Deleted(last)) + Deleted(copyPnf);
    struct Case {
        const char* what;
        BYTE reinstall;
        std::vector<int> answers;
        std::vector<std::string> boxes;
        std::string pane, status;
    };
    // The earlier driver may stay loaded until Windows restarts: the run says
    // so at the end of the pane and on the status line.
    const std::string restart = GetRunText(TxtRestartBeforePlugIn);
    // Under WOW64 the engine copies the driver files into the native drivers
    // folder itself, meets the held one again and leaves it to the next
    // restart, which its answer asks for.
    const std::string installed = Installed(
        RunsUnderWow64() ? "     " + InfName() + GetMessageText(MsgPleaseReboot) + GetMessageText(MsgToCompleteAction)
                         : std::string());
    const Case cases[] = {
        { "first installation", 0, {}, {}, removal + installed + GetMessageText(187) + restart + "\r\n", restart },
        // The second removal meets the file again.
        { "reinstall, Yes", 1, { IDYES }, { GetMessageText(170) },
          removal + GetMessageText(156) + lockedText + installed + GetMessageText(187) + restart + "\r\n",
          restart },
        { "reinstall, No", 1, { IDNO }, { GetMessageText(170) }, removal + GetMessageText(156), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTextFile(first, "old");
        if (!is64) WriteTextFile(last, "old");
        WriteTextFile(copy, "[Models]\r\nLogger=Install," + std::string(kLoggerId) + "\r\n");
        WriteTextFile(copyPnf, "precompiled");
        CKorvelApp& app = FreshAppState(is64 ? WinClassNT6 : WinClassNT5);
        app.m_nWinCode = GetWindowsCode();
        app.m_bReinstall = c.reinstall;
        app.m_bInstallMode = !c.reinstall;
        app.m_bFirstInstall = !c.reinstall;
        std::vector<BoxRecord>& boxes = RecordMessageBoxes(c.answers);
        Shown after;
        CKorvelDlg panel;
        WhenShown({ [&](HWND d) {
            Start(d, after);
            if (!Ended(d)) ::EndDialog(d, IDABORT);
        } });
        panel.DoModal();

        EXPECT_EQ(c.pane, after.pane);
        EXPECT_EQ(c.status, after.status);
        ASSERT_EQ(c.boxes.size(), boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(c.boxes[i], boxes[i].text) << i;
        // Every run that goes on ends as any other: "Continue", enabled.
        if (!c.status.empty()) {
            EXPECT_EQ(GetMessageText(143), after.start);
            EXPECT_TRUE(after.startEnabled);
            EXPECT_TRUE(after.statusVisible);
            EXPECT_TRUE(App().m_bShowFinish);
        }
        EXPECT_TRUE(FileExists(locked));
    }
}

// A driver file held open while the earlier version is removed: Windows must
// restart before the logger is plugged in, and the panels say so up to the
// finishing panel, whose plug-in line says it instead of "plug in now".
TEST_F(InstallationRun, AHeldDriverFileEndsWithRestartFirstOnTheFinishingPanel)
{
    App().m_bInstallMode = 1;
    App().m_bFirstInstall = 1;
    const std::string locked = is64 ? last : planted.Add(DriversDir() + "Vexo_USBdriver.sys", "in use");
    HeldFile holder(locked, 0);
    ASSERT_TRUE(holder.IsOpen());
    RecordMessageBoxes();
    Shown after;
    std::string finishing, plugIn;
    // KORVEL_SHOTS names a folder for the README's pictures of this run.
    const char* shots = std::getenv("KORVEL_SHOTS");
    WhenShown({ [&](HWND d) {
                   Start(d, after);
                   if (shots) uid::SaveScreenshot(d, std::string(shots) + "\\restart_main.bmp");
                   Click(d, IDC_START);  // "Continue"
               },
                [&](HWND f) {
                    finishing = FinishingPanelOf(f);
                    plugIn = Text(f, finishing == "XP" ? IDC_FINEXP_PLUGIN : IDC_FINEVISTA_PLUGIN);
                    if (shots) uid::SaveScreenshot(f, std::string(shots) + "\\restart_finish.bmp");
                    Click(f, IDOK);
                } });
    EXPECT_EQ(IDOK, dlg.DoModal());

    const std::string restart = GetRunText(TxtRestartBeforePlugIn);
    EXPECT_EQ(restart, after.status);
    EXPECT_TRUE(after.statusVisible);
    ASSERT_GE(after.pane.size(), restart.size() + 2);
    EXPECT_EQ(restart + "\r\n", after.pane.substr(after.pane.size() - restart.size() - 2));
    EXPECT_EQ(GetMessageText(154), dlg.m_strHint2) << "still a success";
    EXPECT_EQ(is64 ? "Vista" : "XP", finishing);
    EXPECT_EQ(restart, plugIn);
    EXPECT_EQ(std::vector<std::string>{ locked }, dlg.m_astrKeptFiles);
}

// A restart that Windows asks for while the earlier package is uninstalled:
// the pane says so after the deletion INF's name, the installation goes on,
// and the run keeps the request although the install request asks for none.
TEST_F(InstallationRun, RestartAskedForByTheUninstallation)
{
    App().m_bInstallMode = 1;
    ASSERT_TRUE(PlantDevice(kLoggerId));
    RemovedDevicesAskForRestart();
    RecordMessageBoxes();
    Shown after;
    WhenShown({ [&](HWND d) {
        Start(d, after);
        ::EndDialog(d, IDABORT);
    } });
    dlg.DoModal();

    const std::string delName = is64 ? "Vexo_USBdrvDEL64_10_02.inf" : "Vexo_USBdrvDEL.inf";
    EXPECT_EQ(Removal() + "     " + delName + GetMessageText(184) + GetMessageText(185) + Installed() +
                  GetMessageText(187) + GetRunText(TxtRestartBeforePlugIn) + "\r\n",
              after.pane);
    EXPECT_EQ(GetRunText(TxtRestartBeforePlugIn), after.status);
    EXPECT_TRUE(dlg.m_bRestartRequested);
    EXPECT_EQ((std::vector<std::string>{ "STATUS_REBOOT_REQUIRED\n", "STATUS_SUCCESS\n" }),
              LogLinesStartingWith("STATUS_"));
    RemoveDevicesWithHardwareId(kLoggerId);
}

TEST_F(InstallationRun, FailedFirstInstallation)
{
    // Just the package's INF goes missing; the deletion INF is left, so the uninstallation adds no
    // text and the failure follows the removal lines directly.
    App().m_bInstallMode = 1;
    ::DeleteFileA((folder + (is64 ? "\\64BIT\\" : "\\") + InfName()).c_str());
    RecordMessageBoxes();
    Shown after;
    std::vector<std::string> finishing;
    WhenShown({ [&](HWND d) {
        Start(d, after);
        Click(d, IDC_START);  // "Continue" only closes the panel
    } });
    EXPECT_EQ(IDOK, dlg.DoModal());

    EXPECT_EQ(Removal() + NotInstalled("     " + InfName() + GetMessageText(186)), after.pane);
    EXPECT_EQ(GetMessageText(152), after.status);
    EXPECT_EQ(GetMessageText(143), after.start);
    EXPECT_EQ("", dlg.m_strHint2);
    // m_nHintSel is 2 as after a success, although here there is no second hint to show.
    EXPECT_EQ(2, dlg.m_nHintSel);
    EXPECT_FALSE(App().m_bShowFinish);
}

// 64-bit Windows 10 and 11 refuse the package for its signature: the user
// reads why in the engine's box and in the pane, and the run is a failure.
TEST_F(InstallationRun, PackageRefusedForItsSignature)
{
    App().m_bInstallMode = 1;
    RefuseInstallEntry(InstallEntry::DriverUpdate, 0xE0000242);
    std::vector<BoxRecord>& boxes = RecordMessageBoxes();
    Shown after;
    WhenShown({ [&](HWND d) {
        Start(d, after);
        Click(d, IDC_START);  // "Continue" only closes the panel
    } });
    EXPECT_EQ(IDOK, dlg.DoModal());

    const std::string reason = SignatureErrorReason(0xE0000242);
    EXPECT_EQ(Removal() + NotInstalled("     " + InfName() + GetMessageText(183) + "     " +
                                       GetSignatureText(TxtNotSignedForWindows) + " (" + reason + ")\r\n"),
              after.pane);
    EXPECT_EQ(GetMessageText(152), after.status);
    EXPECT_FALSE(App().m_bShowFinish);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].text.find(" is not signed for this Windows; Windows refused it (" + reason +
                                                   ")\n"))
        << boxes[0].text;
    EXPECT_EQ("Failed trying to install the driver\n", boxes[1].text);
}

TEST_F(InstallationRun, FailedInstallationAfterARestartRequestEndsAsAFailure)
{
    App().m_bInstallMode = 1;
    // No deletion INF, so the uninstallation asks nothing of Ostrand.
    ::DeleteFileA((DeletionInf() + ".___").c_str());
    // Ostrand stays in use and the user gives up: a restart is requested. Then the
    // logger's id fails: no device carries it, and Wine cannot re-enumerate the tree.
    RemoveDevicesWithHardwareId(kLoggerId);
    // Puts the real lookup back in place of what SetUp arranged, so that the run meets Wine's own
    // re-enumeration.
    g_Win.GetProcAddress = RealWin().GetProcAddress;
    OstrandInUse(1, 2);
    std::vector<BoxRecord>& boxes = RecordMessageBoxes({ IDCANCEL });
    Shown after;
    WhenShown({ [&](HWND d) {
        Start(d, after);
        ::EndDialog(d, IDABORT);
    } });
    dlg.DoModal();

    // On 32-bit Windows, cutting `folder` off DeletionInf() leaves \DriverDEL\Vexo_USBdrvDEL, so
    // the file named is C:\KORVELTEST\RUN\DriverDEL\Vexo_USBdrvDEL.inf.
    const std::string uninstall =
        "Impossible to uninstall driver.\nFile " + appDir + DeletionInf().substr(folder.size()) + ".inf not renamed. \n";
    // The failure, with the restart request beside it.
    EXPECT_EQ(Removal() + uninstall +
                  NotInstalled("     " + InfName() + GetMessageText(183) + GetMessageText(184) + GetMessageText(185)),
              after.pane);
    // The failure decides the status line and the hint, even though a restart is asked for as
    // well.
    EXPECT_EQ(GetMessageText(152), after.status);
    EXPECT_EQ(GetMessageText(143), after.start);
    EXPECT_EQ("", dlg.m_strHint2);
    EXPECT_FALSE(App().m_bShowFinish);
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("There are currently 2 connected devices using Ostrand.\n")) << boxes[0].text;
    EXPECT_EQ("Failed trying to install the driver\n", boxes[2].text);
}

TEST_F(InstallationRun, ReinstallWhoseInstallationFailsKeepsTheDeletionHint)
{
    App().m_bReinstall = 1;
    ::DeleteFileA((folder + (is64 ? "\\64BIT\\" : "\\") + InfName()).c_str());
    RecordMessageBoxes({ IDYES });
    Shown after;
    WhenShown({ [&](HWND d) {
        Start(d, after);
        ::EndDialog(d, IDABORT);
    } });
    dlg.DoModal();
    EXPECT_EQ(GetMessageText(152), after.status);
    // The removal's hint stays because the installation failed; after a failed first installation
    // the hint is empty, and after a success it is message 154.
    EXPECT_EQ(GetMessageText(144), dlg.m_strHint2);
}

TEST_F(InstallationRun, MissingDeletionInfAndFailedUninstallation)
{
    struct Case {
        const char* what;
        std::string parkedContent;  // empty: the deletion INF is absent
        std::string uninstallText;
    };
    const std::string delName = is64 ? "Vexo_USBdrvDEL64_10_02.inf" : "Vexo_USBdrvDEL.inf";
    // An absent file stops at the renaming; the second file is there to be renamed, and the
    // failure comes from the engine.
    const Case cases[] = {
        { "absent", "", "Impossible to uninstall driver.\nFile " + appDir + DeletionInf().substr(folder.size()) +
                             ".inf not renamed. \n" },
        { "engine fails", "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=VexoLogger\r\n",
          "     " + delName + GetMessageText(183) + GetMessageText(158) + "Failed uninstallation \n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKorvelApp& app = FreshAppState(is64 ? WinClassNT6 : WinClassNT5);
        app.m_bInstallMode = 1;
        const std::string parked = DeletionInf() + ".___";
        if (c.parkedContent.empty())
            ::DeleteFileA(parked.c_str());
        else
            WriteTextFile(parked, c.parkedContent);
        // Planted anew for each case, or Removal() would list files that the case before had
        // already taken away.
        WriteTextFile(first, "old");
        WriteTextFile(last, "old");
        WriteTextFile(copy, "[Models]\r\nLogger=Install," + std::string(kLoggerId) + "\r\n");
        WriteTextFile(copyPnf, "precompiled");
        RecordMessageBoxes();
        Shown after;
        CKorvelDlg panel;
        WhenShown({ [&](HWND d) {
            Start(d, after);
            ::EndDialog(d, IDABORT);
        } });
        panel.DoModal();
        // The installation still goes on and succeeds.
        EXPECT_EQ(Removal() + c.uninstallText + Installed() + GetMessageText(187), after.pane);
        EXPECT_EQ(GetMessageText(151), after.status);
    }
}

// Neither flag is set here, so START has no work to choose and closes the panel before any
// removal: the progress text stays empty and the planted INF is still there.
TEST_F(InstallationRun, NeitherReinstallNorInstallModeClosesAtOnce)
{
    RecordMessageBoxes();
    WhenShown({ [&](HWND d) { Click(d, IDC_START); } });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("", dlg.m_strProgress);
    EXPECT_TRUE(FileExists(first));
    EXPECT_EQ(3u, LogLines().size());  // the header only
}

TEST_F(InstallationRun, ContinueShowsTheFinishingPanelOfTheWindowsClass)
{
    struct Case {
        BYTE winClass, showFinish;
        const char* panel;
    };
    // WinClassOther is treated like WinClassNT6, and a showFinish of 0 means no finishing panel at
    // all.
    const Case cases[] = {
        { WinClassNT5, 1, "XP" }, { WinClassNT6, 1, "Vista" }, { WinClassOther, 1, "Vista" }, { WinClassNT5, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("class ") + char('0' + c.winClass) + (c.showFinish ? " finish" : ""));
        CKorvelApp& app = FreshAppState(c.winClass);
        std::string shown;
        CKorvelDlg panel;
        std::vector<Script> scripts = { [&](HWND d) {
            // A run that is over.
            app.m_bRunOver = 1;
            app.m_bShowFinish = c.showFinish;
            // With m_bRunOver set, the button acts as "Continue" at once, so no removal takes
            // place and the planted INF is still there afterwards.
            Click(d, IDC_START);
        } };
        // Queued only when a finishing panel is due; otherwise TearDown would find it still
        // pending.
        if (c.showFinish) scripts.push_back([&](HWND f) {
            shown = FinishingPanelOf(f);
            Click(f, IDOK);
        });
        WhenShown(scripts);
        EXPECT_EQ(IDOK, panel.DoModal());
        EXPECT_EQ(c.panel, shown);
        EXPECT_TRUE(FileExists(first));
    }
}

} // namespace
