// The installation runs that meet a failure: an earlier driver file held open
// by another program, a missing install or deletion INF, an engine failure.
#include "e2e/test_install_run_fixture.h"

using namespace e2erun;

namespace {

// An earlier driver file that another program holds open without sharing is
// reported as not deleted, and the installation goes on to its end.
TEST_F(InstallRun, LockedEarlierFileIsReportedAndTheInstallationGoesOn)
{
    // On 64-bit Windows the one earlier file that does not count as an installed
    // driver is the INF whose copy the installation makes again under Wine.
    if (is64) GTEST_SKIP() << "a 32-bit Windows scenario";
    const std::vector<std::string> earlier = PlantEarlierFiles();
    ASSERT_TRUE(PlantDevice(kLoggerId));
    const std::string locked = earlier[2];  // Vexo_USBdriver.sys, which the installation does not put back
    HeldFile holder(locked, 0);
    ASSERT_TRUE(holder.IsOpen());

    StartKorvel();
    ToMainPanel(false);
    PressStart();
    WaitRunOver();

    std::string removal;
    for (const std::string& file : earlier)
        removal += file == locked ? NotDeleted(file, ERROR_SHARING_VIOLATION) : Deleted(file);
    // The file stays for the next restart (the earlier driver may still be
    // loaded), which the run asks for before the logger is plugged in.
    ExpectMainPanelAfterRun(removal + Installed() + kNextStep + kRestartFirst + "\r\n", kRestartFirst, kHintOk);
    ContinueThroughFinishingPanel(kRestartFirst);
    EXPECT_TRUE(FileExists(locked));
    ExpectInstalledDriver();
}

// In a reinstallation both removals report it; the installation follows.
TEST_F(InstallRun, LockedEarlierFileInAReinstallation)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    const auto installed = PlantInstalledDriver();
    ASSERT_TRUE(PlantDevice(kLoggerId));
    // A driver file that the installation does not put back: on 64-bit Windows
    // the installed one in the native drivers folder, on 32-bit Vexo_USBdriver.sys.
    const std::string locked = is64 ? DriversDir() + "Vexo_USBdrv64_10_02.sys" : earlier[2];
    HeldFile holder(locked, 0);
    ASSERT_TRUE(holder.IsOpen());
    const std::string lockedText = NotDeleted(locked, ERROR_SHARING_VIOLATION);

    StartKorvel();
    ToMainPanel(true);
    PressStart();
    uid::Window box;
    ASSERT_TRUE(WaitForBox(korvel.Pid(), box));
    EXPECT_EQ(kNewInstallQuestion, uid::MessageBoxText(box.hwnd));
    std::string byName;
    for (const std::string& file : earlier) byName += file == locked ? lockedText : Deleted(file);
    byName += is64 ? lockedText : installed.first;
    const std::string pane = uid::ControlText(main.hwnd, kPane);
    EXPECT_EQ(byName + installed.second + kDeletionCompleted, pane);
    ASSERT_TRUE(uid::Answer(box.hwnd, IDYES));
    WaitRunOver();

    // The second removal meets it again; the file stays for the next restart,
    // which the run asks for before the logger is plugged in. Under WOW64 the
    // engine copies the driver files into the native drivers folder itself,
    // meets the held one a third time and answers that it waits for the restart.
    const std::string engineText = underWow64 ? "     " + InfName() + kEngineRestart : std::string();
    ExpectMainPanelAfterRun(pane + lockedText + Installed(engineText) + kNextStep + kRestartFirst + "\r\n",
                            kRestartFirst, kHintOk);
    ContinueThroughFinishingPanel(kRestartFirst);
    EXPECT_TRUE(FileExists(locked));
    EXPECT_EQ(1, CountDevicesWithHardwareId(kOstrandId));
}

TEST_F(InstallRun, MissingInstallInf)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    ASSERT_TRUE(::DeleteFileA(InstallInf().c_str()));

    StartKorvel();
    ToMainPanel(false);
    PressStart();
    WaitRunOver();

    std::string removal;
    for (const std::string& file : earlier) removal += Deleted(file);
    ExpectMainPanelAfterRun(removal + NotInstalled("     " + InfName() + ":   file not found\r\n"), kStatusFailed, "");
    // "Continue" only ends the program.
    ASSERT_TRUE(uid::Click(main.hwnd, kStart));
    EXPECT_TRUE(korvel.WaitExit(10000));
    EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId));
}

TEST_F(InstallRun, MissingDeletionInf)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    ASSERT_TRUE(PlantDevice(kLoggerId));
    ASSERT_TRUE(::DeleteFileA(DeletionInf("___").c_str()));

    StartKorvel();
    ToMainPanel(false);
    PressStart();
    WaitRunOver();
    // Ten waits of 500 ms for the deletion INF to appear.
    EXPECT_GE(::GetTickCount() - startedAt, 5000u);

    std::string removal;
    for (const std::string& file : earlier) removal += Deleted(file);
    const std::string missing = std::string(kProgramFolderUpper) +
                                (is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02.inf" : "\\DriverDEL\\Vexo_USBdrvDEL.inf");
    ExpectMainPanelAfterRun(removal + "Impossible to uninstall driver.\nFile " + missing + " not renamed. \n" + Installed() +
                                kNextStep,
                            kStatusOk, kHintOk);
    ContinueThroughFinishingPanel();
    EXPECT_EQ(1, CountDevicesWithHardwareId(kOstrandId));
}

TEST_F(InstallRun, EngineFailure)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    // The engine opens this INF but finds no "Manufacturer" section in it.
    WriteTextFile(InstallInf(), "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=VexoLogger\r\n"
                                "ClassGuid={e2d1cdee-b601-4b5d-80ea-739fcba802bf}\r\n");

    StartKorvel();
    ToMainPanel(false);
    PressStart();
    // The engine's own error boxes come first.
    std::vector<std::string> engineBoxes;
    uid::Window box;
    while (!WaitRunOverOrBox(box)) {
        engineBoxes.push_back(uid::MessageBoxText(box.hwnd));
        EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), BoxIcon(box.hwnd));
        ASSERT_TRUE(uid::Answer(box.hwnd, IDOK));
        ASSERT_LT(engineBoxes.size(), 5u);
    }
    ASSERT_EQ(2u, engineBoxes.size());
    EXPECT_EQ(0u, engineBoxes[0].find("Failed locating Manufacturer section: ")) << engineBoxes[0];
    EXPECT_EQ("Failed trying to install the driver\n", engineBoxes[1]);

    std::string removal;
    for (const std::string& file : earlier) removal += Deleted(file);
    ExpectMainPanelAfterRun(removal + NotInstalled("     " + InfName() + ": failed trying to install the driver\r\n"),
                            kStatusFailed, "");
    ASSERT_TRUE(uid::Click(main.hwnd, kStart));
    EXPECT_TRUE(korvel.WaitExit(10000));
}

} // namespace
