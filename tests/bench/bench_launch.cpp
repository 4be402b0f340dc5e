// Whole programs started and driven from outside, in the same prefix:
//   bench_launch.exe startup [launches]   start-up to the install-type panel,
//                                         the product's program against the
//                                         baseline dialog program, alternating
//                                         (default 21 each)
//   bench_launch.exe memory [runs]        peak private memory of a whole
//                                         installation run of the product's
//                                         program, and of the baseline for scale
//                                         (default 3)
// The product's program is the one of this build: Korvel.exe or Korvel64.exe.
// Prints one table per subject and its FIGURE lines. The Windows version of
// each program is the prefix's per-program setting.
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "tools/prefixkit/prefix_kit.h"
#include "bench/bench_prefix.h"
#include "bench/bench_stats.h"
#include "bench/bench_targets.h"
#include "bench/launch_memory.h"
#include "bench/launch_startup.h"
#include "bench/bench_dialog.h"
#include "resources/resource.h"

#if !defined(KORVEL_EXE) || !defined(KORVEL_EXE_NAME) || !defined(BENCH_DIALOG_EXE)
#error "KORVEL_EXE, KORVEL_EXE_NAME and BENCH_DIALOG_EXE must name the built programs"
#endif

namespace {

const char kFolder[] = "C:\\KorvelBench\\setup";
const char kLoggerId[] = "USB\\VID_5F3C&PID_0101";
// Has to be the file name of BENCH_DIALOG_EXE, because MakeRunFolder copies each program under its
// own name and the launches look for this one.
const char kDialogExe[] = "bench_dialog.exe";

// Cleans before it copies, so what an interrupted run left behind is gone too. That cleaning also
// takes planted devices away, so a device has to be planted after this call.
bool PrepareFolder()
{
    bench::CleanAfterRun(kFolder);
    if (bench::MakeRunFolder(kFolder, { KORVEL_EXE, BENCH_DIALOG_EXE })) return true;
    std::printf("the program folder could not be made\n");
    return false;
}

// The panel each program opens with, by its template.
const bench::PanelTemplate kInstallTypePanel = { { { IDC_PANEL_TEXT, "Edit" },
                                                   { IDC_INSTRUCTION, "Static" },
                                                   { IDC_ATTENTION_ICON, "Static" },
                                                   { IDOK, "Button" },
                                                   { IDCANCEL, "Button" } } };
const bench::PanelTemplate kBaselinePanel = { { { IDC_BENCH_TEXT, "Static" },
                                                { IDOK, "Button" },
                                                { IDCANCEL, "Button" } } };

// Launches both programs in pairs and takes the ratio within each pair, so a slowdown that hits
// both launches of a pair largely cancels out: 300 ms against 200 ms and 600 ms against 400 ms
// both give 1.5. The figures are printed even when some pairs were missed, but the result is then
// 1.
int Startup(int launches)
{
    if (!PrepareFolder()) return 1;
    const std::string korvel = std::string(kFolder) + "\\" + KORVEL_EXE_NAME;
    const std::string baseline = std::string(kFolder) + "\\" + kDialogExe;
    const auto timeKorvel = [&] { return bench::TimeToPanel(korvel, kFolder, kInstallTypePanel, 30000); };
    const auto timeBaseline = [&] { return bench::TimeToPanel(baseline, kFolder, kBaselinePanel, 30000); };
    // One launch of each first, not counted: the first start of a program
    // reads its files from disk.
    timeKorvel();
    timeBaseline();
    std::vector<double> korvelMs, baselineMs, ratios;
    int missed = 0;
    for (int i = 0; i < launches; ++i) {
        // Alternating which goes first, so that neither always follows the other.
        double k = 0, b = 0;
        if (i % 2 == 0) {
            k = timeKorvel();
            b = timeBaseline();
        } else {
            b = timeBaseline();
            k = timeKorvel();
        }
        // A negative time means that no panel was seen. The whole pair is dropped, and counted
        // once even if both launches failed, so the three lists stay equally long and an index
        // names the same pair in each: 21 launches with 2 misses leave 19 entries.
        if (k < 0 || b < 0) {
            ++missed;
            continue;
        }
        korvelMs.push_back(k);
        baselineMs.push_back(b);
        ratios.push_back(k / b);
    }
    // Comes before the first return below, so a measurement without a single panel puts the prefix
    // back as well.
    bench::CleanAfterRun(kFolder);
    std::printf("| %-34s | %8s | %9s | %11s | %5s | %11s | %11s | %7s |\n", "subject", "launches", "ms", "baseline ms",
                "ratio", "min..max", "q1..q3", "target");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", "------------------------------------", "---------:", "----------:",
                "------------:", "------:", "------------:", "------------:", "--------:");
    // The three lists are filled together, so this one check covers the medians and spreads taken
    // from all of them.
    if (korvelMs.empty()) {
        std::printf("no launch showed its panel\n");
        return 1;
    }
    // The median of the pair ratios can differ from the quotient of the two medians printed beside
    // it. Pairs of 100/50, 120/100 and 200/80 ms have ratios 2.0, 1.2 and 2.5, so 2.0 is shown,
    // while the medians 120 and 80 would give 1.5.
    const bench::Spread ratio = bench::SpreadOf(ratios);
    const double k = bench::Median(korvelMs), b = bench::Median(baselineMs);
    char range[32], quartiles[32];
    std::snprintf(range, sizeof range, "%.2f..%.2f", ratio.min, ratio.max);
    std::snprintf(quartiles, sizeof quartiles, "%.2f..%.2f", ratio.q1, ratio.q3);
    std::printf("| %-34s | %8u | %9.1f | %11.1f | %5.2f | %11s | %11s | %7s |\n", "start-up to the install-type panel",
                static_cast<unsigned>(korvelMs.size()), k, b, ratio.median, range, quartiles, bench::kStartupTarget);
    std::printf("launch pairs (Korvel/baseline ms):");
    for (size_t i = 0; i < korvelMs.size(); ++i) std::printf(" %.0f/%.0f", korvelMs[i], baselineMs[i]);
    std::printf("\n");
    if (missed) std::printf("%d launches showed no panel\n", missed);
    const bench::Spread korvelSpread = bench::SpreadOf(korvelMs), baselineSpread = bench::SpreadOf(baselineMs);
    bench::PrintFigure("startup.ratio", ratio.median, 2, bench::kStartupTarget, "x", &ratio,
                       "start-up to the install-type panel / one-dialog program (median of the launch pairs)");
    const std::string korvelLabel = std::string("start-up of ") + KORVEL_EXE_NAME + " to the install-type panel";
    bench::PrintFigure("startup.korvel", k, 1, "-", "ms", &korvelSpread, korvelLabel.c_str());
    bench::PrintFigure("startup.baseline", b, 1, "-", "ms", &baselineSpread, "start-up of the one-dialog program");
    return missed ? 1 : 0;
}

// Measures each installation run from a freshly made folder with a newly planted device, then the
// dialog program once, and compares the medians of the runs with that single measurement. A run
// that fails is reported and left out, the others go on, and the result is 1 at the end.
int Memory(int runs)
{
    std::vector<double> resident, committed, intervals;
    int failed = 0, samples = 0;
    double sampleMs = 0;
    for (int i = 0; i < runs; ++i) {
        if (!PrepareFolder()) return 1;
        if (!PlantDevice(kLoggerId)) {
            std::printf("no device could be planted\n");
            return 1;
        }
        const bench::MemoryFigures run = bench::MeasureInstallationRun(kFolder, KORVEL_EXE_NAME);
        // Comes before the check of run.ok, so a failed run is cleaned up like a good one.
        bench::CleanAfterRun(kFolder);
        if (!run.ok) {
            std::printf("run %d: %s\n", i + 1, run.failure.c_str());
            ++failed;
            continue;
        }
        resident.push_back(run.peakResidentMb);
        committed.push_back(run.peakCommittedMb);
        intervals.push_back(run.intervalMs);
        // Overwritten by each good run, so the line about the last run describes the latest one
        // that succeeded, as intervals.back() does.
        samples = run.samples;
        sampleMs = run.sampleMs;
    }
    if (!PrepareFolder()) return 1;
    const bench::MemoryFigures base = bench::MeasureDialogProgram(kFolder, kDialogExe);
    bench::CleanAfterRun(kFolder);
    std::printf("| %-42s | %4s | %7s | %11s | %5s | %7s |\n", "subject (peak, MB)", "runs", "Korvel", "baseline",
                "ratio", "target");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", "--------------------------------------------", "-----:", "--------:",
                "------------:", "------:", "--------:");
    // Past this point each list has an entry, which the medians and intervals.back() need, and
    // there is a measured baseline to divide by.
    if (resident.empty() || !base.ok) {
        if (!base.ok) std::printf("baseline: %s\n", base.failure.c_str());
        return 1;
    }
    const bench::Spread r = bench::SpreadOf(resident), c = bench::SpreadOf(committed);
    std::printf("| %-42s | %4u | %7.2f | %11.2f | %5.2f | %7s |\n", "private committed (VirtualQueryEx)",
                static_cast<unsigned>(committed.size()), c.median, base.peakCommittedMb,
                c.median / base.peakCommittedMb, bench::kMemoryTarget);
    std::printf("| %-42s | %4u | %7.2f | %11.2f | %5.2f | %7s |\n", "private resident (PagefileUsage)",
                static_cast<unsigned>(resident.size()), r.median, base.peakResidentMb, r.median / base.peakResidentMb,
                bench::kMemoryTarget);
    std::printf("last run: %d readings, each taking %.1f ms, started %.1f ms apart\n", samples, sampleMs,
                intervals.back());
    // Here the target goes with the megabytes; in Startup it goes with the ratio.
    bench::PrintFigure("memory.committed", c.median, 2, bench::kMemoryTarget, "MB", &c,
                       "peak private memory of a whole run, committed (VirtualQueryEx)");
    bench::PrintFigure("memory.resident", r.median, 2, bench::kMemoryTarget, "MB", &r,
                       "peak private memory of a whole run, resident (Wine's view, an upper bound)");
    // No spread is passed because the baseline was measured only once.
    bench::PrintFigure("memory.baseline", base.peakCommittedMb, 2, "-", "MB", nullptr,
                       "peak private memory of the one-dialog program, committed");
    const bench::Spread interval = bench::SpreadOf(intervals);
    bench::PrintFigure("memory.interval", interval.median, 1, "-", "ms", &interval,
                       "from one memory reading to the next (10 ms pause plus the reading)");
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    // Zero stands for no count given, which lets each subject use its own default. A given count
    // is raised to at least 1, so 0, -5 or a word that is no number all mean one repetition.
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 0;
    if (what == "startup") return Startup(count ? count : 21);
    if (what == "memory") return Memory(count ? count : 3);
    std::printf("usage: bench_launch.exe startup|memory [count]\n");
    return 2;
}
