// The whole installation run in-process, on the real main panel: START pressed
// from inside the panel's modal loop, the real engine on the prefix's files and
// device tree, the sample package in a program folder. Every pause the program
// asks for is really slept, so the run takes as long as a real one. The fixed
// pauses the installation prescribes are added up; whatever else the run takes
// (its work, and the engine's polling sleeps while it waits for Windows) is
// time beyond them. Prints one row and its FIGURE lines.
//   bench_run.exe [runs]   (default 5; the Windows version must allow installing)
#include <windows.h>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "app/korvel_app.h"
#include "catalogue/catalogue.h"
#include "engine/setup_binding.h"
#include "framework/seam.h"
#include "resources/resource.h"
#include "tools/prefixkit/prefix_kit.h"
#include "support/seam_guard.h"
#include "bench/bench_prefix.h"
#include "bench/bench_stats.h"
#include "bench/bench_targets.h"
#include "ui/korvel_dlg.h"
#include "ui/panel_driver.h"

// The state the panels and procedures read, made before main runs.
static CKorvelApp g_app;
static CKorvelApp& App() { return g_app; }

namespace {

const char kFolder[] = "C:\\KorvelBench\\run";
const char kLoggerId[] = "USB\\VID_5F3C&PID_0101";

struct Pause {
    DWORD ms;
    bool fixed;
    double start, end;  // when it was slept, bench::Now()
};
std::vector<Pause> g_pauses;
double g_sleptMs = 0;

// The fixed pauses are the installation's own: 100 ms before each engine
// request (and after the Vista catalogue copy), the 500 ms waits for the
// deletion INF (its loop ends at the first look that finds it), 500 and
// 2,000 ms after the uninstallation. The engine holds the setup-library
// binding for the whole of a request, so a pause made while it is held is the
// engine's polling (a removed device still listed); so is any other length
// (a deleted service not yet gone, 1,000 ms).
bool IsFixedPause(DWORD ms)
{
    return g_nSetupLibRefs == 0 && (ms == 100 || ms == 500 || ms == 2000);
}

void WINAPI CountedSleep(DWORD ms)
{
    const double start = bench::Now();
    ::Sleep(ms);
    const double end = bench::Now();
    g_pauses.push_back({ ms, IsFixedPause(ms), start, end });
    g_sleptMs += end - start;
}

struct RunFigures {
    double totalMs = 0, fixedMs = 0, pollingMs = 0, sleptMs = 0;
    std::vector<Pause> pauses;
    // The work before the first pause, between each two, and after the last: where the time beyond goes.
    std::vector<double> stretches;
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
    g_pauses.clear();
    g_sleptMs = 0;
    g_Win.Sleep = CountedSleep;
    {
        CKorvelDlg dlg;
        paneltest::WhenShown({ [&](HWND d) {
            const double start = bench::Now();
            paneltest::Click(d, IDC_START);
            const double end = bench::Now();
            run.totalMs = end - start;
            double from = start;
            for (const Pause& pause : g_pauses) {
                run.stretches.push_back(pause.start - from);
                from = pause.end;
            }
            run.stretches.push_back(end - from);
            run.status = paneltest::Text(d, IDC_STATUS_LINE);
            run.pane = paneltest::Text(d, IDC_PROGRESS);
            ::EndDialog(d, IDABORT);
        } });
        dlg.DoModal();
    }
    const bool shown = paneltest::PendingScripts() == 0;
    for (const Pause& pause : g_pauses) (pause.fixed ? run.fixedMs : run.pollingMs) += pause.ms;
    run.pauses = g_pauses;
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
    std::vector<double> total, fixed, polling, slept, beyond, share;
    std::vector<Pause> lastPauses;
    std::vector<std::vector<double>> stretches;  // per stretch, one value per run with the same pauses
    int failed = 0;
    for (int r = 0; r < runs; ++r) {
        RunFigures run;
        if (!OneRun(run) || run.status != succeeded || run.boxes != 0 || run.fixedMs == 0) {
            std::printf("run %d did not succeed: status \"%s\", %u message boxes, progress:\n%s\n", r + 1,
                        run.status.c_str(), static_cast<unsigned>(run.boxes), run.pane.c_str());
            ++failed;
            continue;
        }
        total.push_back(run.totalMs);
        fixed.push_back(run.fixedMs);
        polling.push_back(run.pollingMs);
        slept.push_back(run.sleptMs);
        // Polling sleeps are the run's own time, as is any oversleeping.
        beyond.push_back(run.totalMs - run.fixedMs);
        share.push_back(100.0 * (run.totalMs - run.fixedMs) / run.fixedMs);
        if (stretches.empty()) stretches.resize(run.stretches.size());
        if (stretches.size() == run.stretches.size())
            for (size_t i = 0; i < stretches.size(); ++i) stretches[i].push_back(run.stretches[i]);
        lastPauses = run.pauses;
    }
    std::printf("| %-32s | %4s | %9s | %9s | %10s | %9s | %9s | %7s | %11s | %6s |\n", "subject", "runs", "total ms",
                "fixed ms", "polling ms", "slept ms", "beyond ms", "share", "min..max", "target");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", "----------------------------------", "-----:", "----------:",
                "----------:", "-----------:", "----------:", "----------:", "--------:", "------------:", "-------:");
    if (total.empty()) return 1;
    const bench::Spread s = bench::SpreadOf(share);
    char range[32];
    std::snprintf(range, sizeof range, "%.1f..%.1f", s.min, s.max);
    std::printf("| %-32s | %4u | %9.1f | %9.1f | %10.1f | %9.1f | %9.1f | %6.1f%% | %11s | %6s |\n",
                "installation run, first install", static_cast<unsigned>(total.size()), bench::Median(total),
                bench::Median(fixed), bench::Median(polling), bench::Median(slept), bench::Median(beyond), s.median,
                range, bench::kRunShareTarget);
    std::printf("pauses of the last run in ms (* polling):");
    for (const Pause& pause : lastPauses)
        std::printf(" %lu%s", static_cast<unsigned long>(pause.ms), pause.fixed ? "" : "*");
    std::printf("\nwork before, between and after those pauses in ms (medians):");
    for (const std::vector<double>& stretch : stretches) std::printf(" %.0f", bench::Median(stretch));
    std::printf("\n");
    bench::PrintFigure("run.share", s.median, 1, bench::kRunShareTarget, "%", &s,
                       "installation run: time beyond its fixed pauses, share of them");
    const bench::Spread fixedSpread = bench::SpreadOf(fixed), beyondSpread = bench::SpreadOf(beyond);
    bench::PrintFigure("run.fixed", fixedSpread.median, 0, "-", "ms", &fixedSpread,
                       "installation run: fixed pauses it prescribes");
    bench::PrintFigure("run.beyond", beyondSpread.median, 1, "-", "ms", &beyondSpread,
                       "installation run: time beyond the fixed pauses (polling sleeps included)");
    return failed == 0 ? 0 : 1;
}
