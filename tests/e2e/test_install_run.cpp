// The installation runs that complete: a first installation and a
// reinstallation answered Yes and No, on the Windows version of the scenario.
#include "e2e/test_install_run_fixture.h"

using namespace e2erun;

namespace {

TEST_F(InstallRun, FirstInstallation)
{
    RunFirstInstallation();
}

TEST_F(InstallRun, ReinstallationAnsweredYes)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    const std::string copies = PlantNumberedCopies();
    const auto installed = PlantInstalledDriver();
    ASSERT_TRUE(PlantDevice(kLoggerId));

    StartKorvel();
    ToMainPanel(true);
    PressStart();
    uid::Window box;
    ASSERT_TRUE(WaitForBox(korvel.Pid(), box)) << "no question after the removal";
    EXPECT_EQ(kNewInstallQuestion, uid::MessageBoxText(box.hwnd));
    EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION), BoxIcon(box.hwnd));
    const std::string paneAtQuestion = ExpectRemovalAtQuestion(earlier, copies, installed);
    ASSERT_TRUE(uid::Answer(box.hwnd, IDYES));
    WaitRunOver();

    // The second removal finds nothing more to delete.
    ExpectMainPanelAfterRun(paneAtQuestion + Installed() + kNextStep, kStatusOk, kHintOk);
    ContinueThroughFinishingPanel();

    EXPECT_TRUE(FileExists(InfDir() + "oem9934.inf"));
    EXPECT_FALSE(FileExists(InfDir() + "oem9935.inf"));
    ExpectNumberedCopiesHandled();
    ExpectInstalledDriver();
    // No driver-signing key existed, and none was made.
    EXPECT_EQ("no key", PolicyValue(HKEY_CURRENT_USER));
    EXPECT_EQ("no key", PolicyValue(HKEY_LOCAL_MACHINE));
}

TEST_F(InstallRun, ReinstallationAnsweredNo)
{
    const std::vector<std::string> earlier = PlantEarlierFiles();
    const std::string copies = PlantNumberedCopies();
    const auto installed = PlantInstalledDriver();
    MakePolicyKey(HKEY_CURRENT_USER);
    MakePolicyKey(HKEY_LOCAL_MACHINE);

    StartKorvel();
    ToMainPanel(true);
    PressStart();
    uid::Window box;
    ASSERT_TRUE(WaitForBox(korvel.Pid(), box)) << "no question after the removal";
    EXPECT_EQ(kNewInstallQuestion, uid::MessageBoxText(box.hwnd));
    const std::string pane = ExpectRemovalAtQuestion(earlier, copies, installed);
    ASSERT_TRUE(uid::Answer(box.hwnd, IDNO));
    EXPECT_TRUE(korvel.WaitExit(10000)) << "the program did not end after No";

    // Deleted, and nothing installed: no device, no INF copy, the policy as it was.
    for (const std::string& file : earlier) EXPECT_FALSE(FileExists(file)) << file;
    ExpectNumberedCopiesHandled();
    EXPECT_EQ(0, CountDevicesWithHardwareId(kOstrandId));
    EXPECT_FALSE(InfFolderHoldsCopyOf(ReadTextFile(InstallInf())));
    EXPECT_TRUE(FileExists(DeletionInf("___")));
    EXPECT_EQ("dword:1,0,0,0", PolicyValue(HKEY_CURRENT_USER));
    EXPECT_EQ("binary:1", PolicyValue(HKEY_LOCAL_MACHINE));
}

} // namespace
