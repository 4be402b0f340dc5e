#pragma once
// Whole runs of the real Korvel.exe one after another, and the state of the
// prefix they leave: what a run must leave the same however often it runs
// and wherever an earlier run was cut short.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>
#include "e2e/korvel_exit_code.h"
#include "e2e/test_install_run_fixture.h"

namespace e2erun {

struct PrefixState {
    std::vector<std::string> infFiles;     // names and sizes in the INF folder
    std::vector<std::string> driverFiles;  // the product's files in the drivers folder
    std::vector<std::string> programFolder;
    int ostrandDevices = 0;
    int loggerDevices = 0;
    std::string userPolicy, machinePolicy;
    bool operator==(const PrefixState& o) const
    {
        return infFiles == o.infFiles && driverFiles == o.driverFiles && programFolder == o.programFolder &&
               ostrandDevices == o.ostrandDevices && loggerDevices == o.loggerDevices &&
               userPolicy == o.userPolicy && machinePolicy == o.machinePolicy;
    }
};

inline std::vector<std::string> Listing(const std::string& pattern)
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

inline std::ostream& operator<<(std::ostream& out, const PrefixState& s)
{
    out << "ostrand devices " << s.ostrandDevices << ", logger devices " << s.loggerDevices
        << "; policy user " << s.userPolicy << ", machine " << s.machinePolicy << "; inf:";
    for (const std::string& f : s.infFiles) out << " " << f;
    out << "; drivers:";
    for (const std::string& f : s.driverFiles) out << " " << f;
    out << "; program folder:";
    for (const std::string& f : s.programFolder) out << " " << f;
    return out;
}

class RepeatedRuns : public InstallRun {
protected:
    PrefixState Take() const
    {
        PrefixState s;
        s.infFiles = Listing(InfDir() + "*");
        s.driverFiles = Listing(DriversDir() + "Vexo*");
        s.programFolder = Listing(std::string(kProgramFolder) + (is64 ? "\\64BIT\\DriverDEL\\*" : "\\DriverDEL\\*"));
        s.ostrandDevices = CountDevicesWithHardwareId(kOstrandId);
        s.loggerDevices = CountDevicesWithHardwareId(kLoggerId);
        s.userPolicy = PolicyValue(HKEY_CURRENT_USER);
        s.machinePolicy = PolicyValue(HKEY_LOCAL_MACHINE);
        return s;
    }

    // Up to START on whichever first panel the installed state asks for;
    // true when it was the maintenance panel.
    bool StartRun()
    {
        StartKorvel();
        uid::Window first;
        const bool shown = uid::WaitUntil([&] {
            return WaitForPanel(korvel.Pid(), kInstallTypeText, first, 0) ||
                   WaitForPanel(korvel.Pid(), kMaintenanceState, first, 0);
        }, 20000);
        EXPECT_TRUE(shown) << "no first panel";
        if (!shown) return false;
        uid::Control state;
        const bool maintenance = uid::FindControl(first.hwnd, kMaintenanceState, state);
        EXPECT_TRUE(uid::Click(first.hwnd, IDOK));
        EXPECT_TRUE(WaitForPanel(korvel.Pid(), kPane, main)) << "no main panel";
        PressStart();
        return maintenance;
    }

    // One whole start of the program: START, Yes to a new installation after
    // a removal, then Continue to the end.
    void RunOnce()
    {
        const bool maintenance = StartRun();
        ASSERT_FALSE(HasFailure());
        if (maintenance) {
            uid::Window box;
            ASSERT_TRUE(WaitForBox(korvel.Pid(), box)) << "no question after the removal";
            ASSERT_EQ(kNewInstallQuestion, uid::MessageBoxText(box.hwnd));
            ASSERT_TRUE(uid::Answer(box.hwnd, IDYES));
        }
        WaitRunOver();
        runMs = ::GetTickCount() - startedAt;
        ASSERT_EQ(kStatusOk, uid::ControlText(main.hwnd, kStatus));
        ContinueThroughFinishingPanel();
        DWORD code = 0;
        ASSERT_TRUE(korvel.WaitExit(20000, &code)) << "the program did not end after Continue";
        EXPECT_EQ(kKorvelExitCode, code);
    }

    DWORD runMs = 0;  // START to the end of the last run
};

} // namespace e2erun
