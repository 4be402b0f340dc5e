// The whole installation run in-process, on the real main panel: START pressed
// from inside the panel's modal loop, the real engine on the prefix's files and
// device tree, the sample package in a program folder. Every fixed pause the
// program asks for is added up and really slept, so the run takes as long as a
// real one; what it takes beyond its pauses is its own cost. Prints one row.
//   bench_run.exe [runs]   (default 5; the Windows version must allow installing)
#include <windows.h>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "app/korvel_app.h"
#include "catalogue/catalogue.h"
#include "framework/seam.h"
#include "resources/resource.h"
#include "support/install_run_support.h"
#include "support/seam_guard.h"
#include "tools/bench/bench_prefix.h"
#include "tools/bench/bench_stats.h"
#include "ui/korvel_dlg.h"
#include "ui/panel_driver.h"

// The state the panels and procedures read, made before main runs.
static CKorvelApp g_app;
static CKorvelApp& App() { return g_app; }

namespace {

const char kFolder[] = "C:\\KorvelBench\\run";
const char kLoggerId[] = "USB\\VID_5F3C&PID_0101";

DWORD g_requestedMs = 0;
double g_sleptMs = 0;

void WINAPI CountedSleep(DWORD ms)
{
    g_requestedMs += ms;
    const double start = bench::Now();
    ::Sleep(ms);
    g_sleptMs += bench::Now() - start;
}

struct RunFigures {
    double totalMs = 0, pausesMs = 0, sleptMs = 0;
    std::string status, pane;
    size_t boxes = 0;
};

// One first installation from a clean prefix; false when the prefix could not be prepared.
bool OneRun(RunFigures& run)
{
    bench::CleanAfterRun(kFolder);
    if (!PlantDevice(kLoggerId) || !bench::MakeRunFolder(kFolder, {})) return false;
    // The program folder is that of the program's own file.
    UseCommandLine("\"" + std::string(kFolder) + "\\bench_run.exe\"");
    UseProgramFile(std::string(kFolder) + "\\bench_run.exe");

    CKorvelApp& app = App();
    app.PrepareLaunch();
    app.SetupPaths();
    // What the install-type panel leaves for a first installation.
    app.m_nInstalledState = 0;
    app.m_bInstallMode = app.m_bShowMain = app.m_bFirstInstall = 1;

    std::vector<BoxRecord>& boxes = RecordMessageBoxes();
    g_requestedMs = 0;
    g_sleptMs = 0;
    g_Win.Sleep = CountedSleep;
    {
        CKorvelDlg dlg;
        paneltest::WhenShown({ [&](HWND d) {
            const double start = bench::Now();
            paneltest::Click(d, IDC_START);
            run.totalMs = bench::Now() - start;
            run.status = paneltest::Text(d, IDC_STATUS_LINE);
            run.pane = paneltest::Text(d, IDC_PROGRESS);
            ::EndDialog(d, IDABORT);
        } });
        dlg.DoModal();
    }
    const bool shown = paneltest::PendingScripts() == 0;
    run.pausesMs = g_requestedMs;
    run.sleptMs = g_sleptMs;
    run.boxes = boxes.size();
    bench::CleanAfterRun(kFolder);
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    SeamGuard seam;
    App().PrepareLaunch();
    if (App().m_nWinClass != WinClassNT5 && App().m_nWinClass != WinClassNT6) {
        std::printf("this Windows version (code %d) installs nothing; set winxp or win7 for bench_run.exe\n",
                    App().m_nWinCode);
        return 1;
    }
    const std::string succeeded = GetMessageText(151);
    std::vector<double> total, pauses, slept, beyond, share;
    int failed = 0;
    for (int r = 0; r < runs; ++r) {
        RunFigures run;
        if (!OneRun(run) || run.status != succeeded || run.boxes != 0) {
            std::printf("run %d did not succeed: status \"%s\", %u message boxes, progress:\n%s\n", r + 1,
                        run.status.c_str(), static_cast<unsigned>(run.boxes), run.pane.c_str());
            ++failed;
            continue;
        }
        total.push_back(run.totalMs);
        pauses.push_back(run.pausesMs);
        slept.push_back(run.sleptMs);
        beyond.push_back(run.totalMs - run.pausesMs);
        share.push_back(100.0 * (run.totalMs - run.pausesMs) / run.pausesMs);
    }
    std::printf("| %-32s | %4s | %9s | %9s | %9s | %9s | %7s | %6s |\n", "subject", "runs", "total ms", "pauses ms",
                "slept ms", "beyond ms", "share", "target");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", "----------------------------------", "-----:", "----------:",
                "----------:", "----------:", "----------:", "--------:", "-------:");
    if (total.empty()) return 1;
    std::printf("| %-32s | %4u | %9.1f | %9.1f | %9.1f | %9.1f | %6.1f%% | %6s |\n",
                "installation run, first install", static_cast<unsigned>(total.size()), bench::Median(total),
                bench::Median(pauses), bench::Median(slept), bench::Median(beyond), bench::Median(share), "< 10%");
    std::printf("shares of the runs:");
    for (double s : share) std::printf(" %.1f%%", s);
    std::printf("\n");
    return failed == 0 ? 0 : 1;
}
