// Installation after installation: the prefix ends as after the first one, with
// no duplicate root devices and no growing INF folder.
#include <algorithm>
#include "e2e/test_install_run_fixture.h"

using namespace e2erun;

namespace {

const int kCycles = 20;

struct PrefixState {
    std::vector<std::string> infFiles;     // names and sizes in the INF folder
    std::vector<std::string> driverFiles;  // the product's files in the drivers folder
    std::vector<std::string> programFolder;
    int ostrandDevices = 0;
    int loggerDevices = 0;
    bool operator==(const PrefixState& o) const
    {
        return infFiles == o.infFiles && driverFiles == o.driverFiles && programFolder == o.programFolder &&
               ostrandDevices == o.ostrandDevices && loggerDevices == o.loggerDevices;
    }
};

std::vector<std::string> Listing(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    ScopedFind search(::FindFirstFileA(pattern.c_str(), &found));
    if (!search) return names;
    do {
        if (found.cFileName[0] == '.') continue;
        names.push_back(std::string(found.cFileName) + " " + std::to_string(found.nFileSizeLow));
    } while (::FindNextFileA(search.Get(), &found));
    std::sort(names.begin(), names.end());
    return names;
}

std::ostream& operator<<(std::ostream& out, const PrefixState& s)
{
    out << "ostrand devices " << s.ostrandDevices << ", logger devices " << s.loggerDevices << "; inf:";
    for (const std::string& f : s.infFiles) out << " " << f;
    out << "; drivers:";
    for (const std::string& f : s.driverFiles) out << " " << f;
    out << "; program folder:";
    for (const std::string& f : s.programFolder) out << " " << f;
    return out;
}

class InstallCycles : public InstallRun {
protected:
    PrefixState Take() const
    {
        PrefixState s;
        s.infFiles = Listing(InfDir() + "*");
        s.driverFiles = Listing(DriversDir() + "Vexo*");
        s.programFolder = Listing(std::string(kProgramFolder) + (is64 ? "\\64BIT\\DriverDEL\\*" : "\\DriverDEL\\*"));
        s.ostrandDevices = CountDevicesWithHardwareId(kOstrandId);
        s.loggerDevices = CountDevicesWithHardwareId(kLoggerId);
        return s;
    }

    // One start of the program: whichever first panel the installed state
    // asks for, START, Yes to a new installation, then Continue to the end.
    void RunOnce()
    {
        StartKorvel();
        uid::Window first;
        ASSERT_TRUE(uid::WaitUntil([&] {
            return WaitForPanel(korvel.Pid(), kInstallTypeText, first, 0) ||
                   WaitForPanel(korvel.Pid(), kMaintenanceState, first, 0);
        }, 20000)) << "no first panel";
        uid::Control state;
        const bool maintenance = uid::FindControl(first.hwnd, kMaintenanceState, state);
        ASSERT_TRUE(uid::Click(first.hwnd, IDOK));
        ASSERT_TRUE(WaitForPanel(korvel.Pid(), kPane, main)) << "no main panel";
        PressStart();
        if (maintenance) {
            uid::Window box;
            ASSERT_TRUE(WaitForBox(korvel.Pid(), box)) << "no question after the removal";
            ASSERT_EQ(kNewInstallQuestion, uid::MessageBoxText(box.hwnd));
            ASSERT_TRUE(uid::Answer(box.hwnd, IDYES));
        }
        WaitRunOver();
        ASSERT_EQ(kStatusOk, uid::ControlText(main.hwnd, kStatus));
        ContinueThroughFinishingPanel();
        DWORD code = 0;
        ASSERT_TRUE(korvel.WaitExit(20000, &code)) << "the program did not end after Continue";
    }
};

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
