// Installation after installation: the prefix ends as after the first one, with
// no duplicate root devices and no growing INF folder.
#include "e2e/test_install_repeat.h"

using namespace e2erun;

namespace {

const int kCycles = 20;

using InstallCycles = RepeatedRuns;

TEST_F(InstallCycles, TwentyReinstallationsLeaveThePrefixAsTheFirstInstallation)
{
    ASSERT_TRUE(PlantDevice(kLoggerId));
    RunOnce();
    ASSERT_FALSE(HasFatalFailure());
    const PrefixState afterFirst = Take();
    EXPECT_EQ(1, afterFirst.ostrandDevices);
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        RunOnce();
        ASSERT_FALSE(HasFatalFailure()) << "cycle " << cycle;
        const PrefixState now = Take();
        ASSERT_EQ(afterFirst, now) << "cycle " << cycle;
    }
}

} // namespace
