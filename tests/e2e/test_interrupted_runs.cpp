// A run killed anywhere between START and its end, then a whole run: the
// prefix ends as after one uninterrupted installation (driver installed, one
// root device, the package as it was, nothing stray).
#include <cstdio>
#include <sstream>
#include "e2e/test_install_repeat.h"

using namespace e2erun;

namespace {

const int kPoints = 20;

class InterruptedRuns : public RepeatedRuns {
protected:
    // The prefix as before a first installation, with the logger's device.
    void FromScratch()
    {
        CleanPrefix();
        ASSERT_TRUE(MakeProgramFolder());
        ASSERT_TRUE(PlantDevice(kLoggerId));
    }
    // A first installation killed `afterMs` after START, or once the run is
    // over (before Continue) when afterMs is 0.
    void KilledRun(DWORD afterMs)
    {
        StartRun();
        ASSERT_FALSE(HasFailure());
        if (afterMs == 0) {
            WaitRunOver();
        } else {
            const DWORD elapsed = ::GetTickCount() - startedAt;
            if (elapsed < afterMs) ::Sleep(afterMs - elapsed);
        }
        korvel.Kill();
        ASSERT_FALSE(korvel.Running());
    }
};

TEST_F(InterruptedRuns, AKilledRunIsMadeGoodByTheNextWholeRun)
{
    FromScratch();
    RunOnce();
    ASSERT_FALSE(HasFatalFailure());
    const PrefixState reference = Take();
    ASSERT_EQ(1, reference.ostrandDevices) << reference;
    ASSERT_TRUE(FileExists(DeletionInf("___")));
    // The kill points, spread evenly over the time the uninterrupted run took;
    // the last one waits for the end of the run.
    const DWORD span = runMs;
    int inUninstallation = 0, installed = 0;
    for (int point = 0; point < kPoints; ++point) {
        const DWORD at = point + 1 < kPoints ? span * (point + 1) / kPoints : 0;
        std::ostringstream where;
        if (at) where << "killed " << at << " ms after START (the run took " << span << " ms)";
        else where << "killed at the end of the run";
        SCOPED_TRACE(where.str());
        FromScratch();
        ASSERT_FALSE(HasFatalFailure());
        KilledRun(at);
        ASSERT_FALSE(HasFatalFailure());
        // Where the kill caught the run: the uninstallation works in a folder
        // of the run's own, which the next run removes.
        const bool out = !RunFolders().empty();
        const bool driver = CountDevicesWithHardwareId(kOstrandId) > 0;
        inUninstallation += out;
        installed += driver;
        std::printf("%s:%s%s\n", where.str().c_str(), out ? " in the uninstallation" : "",
                    driver ? " driver installed" : "");
        RunOnce();
        ASSERT_FALSE(HasFatalFailure());
        const PrefixState now = Take();
        EXPECT_EQ(reference, now);
        EXPECT_FALSE(FileExists(DeletionInf("inf")));
        EXPECT_TRUE(RunFolders().empty()) << RunFolders().front();
    }
    // The points reach into the uninstallation and past the installation.
    EXPECT_GT(inUninstallation, 0);
    EXPECT_GT(installed, 0);
}

} // namespace
