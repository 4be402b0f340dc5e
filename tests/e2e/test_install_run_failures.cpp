// The installation runs that meet a failure: an earlier driver file held open
// by another program, a missing install or deletion INF, an engine failure.
#include "e2e/test_install_run_fixture.h"

using namespace e2erun;

namespace {

// An earlier driver file that another program holds open without sharing: the
// file error stops a first installation where the framework reports it.
TEST_F(InstallRun, LockedEarlierFileStopsTheInstallation)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    const size_t lockedAt = is64 ? 0 : 2;
    HeldFile holder(earlier[lockedAt], 0);
    ASSERT_TRUE(holder.IsOpen());

    StartKorvel();
    ToMainPanel(false);
    PressStart();
    uid::Window box;
    ASSERT_TRUE(WaitForBox(korvel.Pid(), box)) << "no error box";
    EXPECT_EQ("A sharing violation occurred while accessing " + earlier[lockedAt] + ".", uid::MessageBoxText(box.hwnd));
    EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), BoxIcon(box.hwnd));
    ASSERT_TRUE(uid::Answer(box.hwnd, IDOK));

    // Nothing after the removal happened: START stays disabled, no status.
    uid::Control start;
    ASSERT_TRUE(uid::WaitUntil([&] { return ::IsWindowEnabled(main.hwnd) && uid::FindControl(main.hwnd, kStart, start); },
                               5000));
    EXPECT_FALSE(start.enabled);
    std::string before;
    for (size_t i = 0; i < lockedAt; ++i) before += Deleted(earlier[i]);
    EXPECT_EQ(before, uid::ControlText(main.hwnd, kPane));
    EXPECT_EQ("", uid::ControlText(main.hwnd, kStatus));
    for (size_t i = lockedAt; i < earlier.size(); ++i) EXPECT_TRUE(FileExists(earlier[i])) << earlier[i];
    EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId));
    EXPECT_TRUE(FileExists(DeletionInf("___")));

    // The panel can still be left with Cancel, after the first installation's question.
    ASSERT_TRUE(uid::Click(main.hwnd, IDCANCEL));
    ASSERT_TRUE(WaitForBox(korvel.Pid(), box));
    EXPECT_EQ(kFirstInstallQuit, uid::MessageBoxText(box.hwnd));
    ASSERT_TRUE(uid::Answer(box.hwnd, IDYES));
    EXPECT_TRUE(korvel.WaitExit(10000));
}

// In a reinstallation the removal stage ignores the file error and asks for a
// new installation; the installation stage then stops on the same file.
TEST_F(InstallRun, LockedEarlierFileInAReinstallation)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    PlantInstalledDriver();
    const size_t lockedAt = is64 ? 0 : 2;
    HeldFile holder(earlier[lockedAt], 0);
    ASSERT_TRUE(holder.IsOpen());

    StartKorvel();
    ToMainPanel(true);
    PressStart();
    uid::Window box;
    ASSERT_TRUE(WaitForBox(korvel.Pid(), box));
    EXPECT_EQ(kNewInstallQuestion, uid::MessageBoxText(box.hwnd));
    std::string before;
    for (size_t i = 0; i < lockedAt; ++i) before += Deleted(earlier[i]);
    EXPECT_EQ(before + kDeletionCompleted, uid::ControlText(main.hwnd, kPane));
    ASSERT_TRUE(uid::Answer(box.hwnd, IDYES));

    ASSERT_TRUE(WaitForBox(korvel.Pid(), box)) << "no error box in the installation stage";
    EXPECT_EQ("A sharing violation occurred while accessing " + earlier[lockedAt] + ".", uid::MessageBoxText(box.hwnd));
    EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), BoxIcon(box.hwnd));
    ASSERT_TRUE(uid::Answer(box.hwnd, IDOK));
    EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId));
    // The run is over for the panel: Cancel closes it without a question.
    ASSERT_TRUE(uid::WaitUntil([&] { return ::IsWindowEnabled(main.hwnd) != FALSE; }, 5000));
    ASSERT_TRUE(uid::Click(main.hwnd, IDCANCEL) || uid::PressEscape(main.hwnd));
    EXPECT_TRUE(korvel.WaitExit(10000));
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
