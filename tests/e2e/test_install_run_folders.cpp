// The program folder, whatever the command line says and however long it is:
// started without a path, by a path relative to the current folder, and from
// a folder whose deletion INF path is as long as the system's file functions
// take.
#include "e2e/test_install_run_fixture.h"

using namespace e2erun;

namespace {

// "Korvel" typed in the program's own folder: the command line names no folder.
TEST_F(InstallRun, ProgramFolderStartedWithoutAPath)
{
    RunStartedAs("Korvel", kProgramFolder);
}

// "VexoSetup\Korvel.exe" typed in C:\: every package path must still be a full one,
// or the engine's INF copy fails while the driver update goes through.
TEST_F(InstallRun, ProgramFolderStartedByARelativePath)
{
    RunStartedAs(std::string(kProgramFolder).substr(3) + "\\Korvel.exe", "C:\\");
}

// The earlier package is uninstalled from a program folder whose deletion INF
// path has the longest length the system's file functions take.
TEST_F(InstallRun, ProgramFolderAtThePathLimit)
{
    const std::string tail = is64 ? "\\64BIT\\DriverDEL\\Vexo_USBdrvDEL64_10_02." : "\\DriverDEL\\Vexo_USBdrvDEL.";
    const std::string folder = "C:\\" + std::string(259 - 3 - tail.size() - 3, 'v');
    ASSERT_EQ(259u, (folder + tail + "inf").size());
    RemoveTree(folder);
    CopyTree(SamplePackageDir(), folder);
    ASSERT_TRUE(::CopyFileA(uid::WindowsPath(KV_KORVEL).c_str(), (folder + "\\Korvel.exe").c_str(), FALSE));
    ASSERT_TRUE(FileExists(folder + tail + "___"));
    ASSERT_TRUE(PlantDevice(kLoggerId));

    ASSERT_TRUE(korvel.Start(folder + "\\Korvel.exe", "", folder));
    ToMainPanel(false);
    PressStart();
    WaitRunOver();

    // No "Impossible to uninstall driver.": the deletion INF was taken from
    // the package and used; the package is as it was.
    ExpectMainPanelAfterRun(Installed() + kNextStep, kStatusOk, kHintOk);
    ContinueThroughFinishingPanel();
    EXPECT_EQ(1, CountDevicesWithHardwareId(kOstrandId));
    EXPECT_TRUE(FileExists(folder + tail + "___"));
    EXPECT_FALSE(FileExists(folder + tail + "inf"));
    RemoveTree(folder);
}

} // namespace
