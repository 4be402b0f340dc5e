// Whole programs started and driven from outside, in the same prefix:
//   bench_launch.exe startup [launches]   start-up to the first panel, Korvel.exe
//                                         against the baseline dialog program,
//                                         alternating (default 21 each)
//   bench_launch.exe memory [runs]        peak private memory of a whole
//                                         installation run of Korvel.exe, and of
//                                         the baseline for scale (default 3)
// Prints one table per subject. The Windows version of Korvel.exe (and of the
// baseline) is the prefix's per-program setting.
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
#include "bench/launch_memory.h"
#include "bench/launch_startup.h"

#if !defined(KORVEL_EXE) || !defined(BENCH_DIALOG_EXE)
#error "KORVEL_EXE and BENCH_DIALOG_EXE must name the built programs"
#endif

namespace {

const char kFolder[] = "C:\\KorvelBench\\setup";
const char kLoggerId[] = "USB\\VID_5F3C&PID_0101";
const char kDialogExe[] = "bench_dialog.exe";

bool PrepareFolder()
{
    bench::CleanAfterRun(kFolder);
    if (bench::MakeRunFolder(kFolder, { KORVEL_EXE, BENCH_DIALOG_EXE })) return true;
    std::printf("the program folder could not be made\n");
    return false;
}

int Startup(int launches)
{
    if (!PrepareFolder()) return 1;
    const std::string korvel = std::string(kFolder) + "\\Korvel.exe";
    const std::string baseline = std::string(kFolder) + "\\" + kDialogExe;
    // One launch of each first, not counted: the first start of a program
    // reads its files from disk.
    bench::TimeToFirstPanel(korvel, kFolder, 30000);
    bench::TimeToFirstPanel(baseline, kFolder, 30000);
    std::vector<double> korvelMs, baselineMs, ratios;
    int missed = 0;
    for (int i = 0; i < launches; ++i) {
        // Alternating which goes first, so that neither always follows the other.
        double k = 0, b = 0;
        if (i % 2 == 0) {
            k = bench::TimeToFirstPanel(korvel, kFolder, 30000);
            b = bench::TimeToFirstPanel(baseline, kFolder, 30000);
        } else {
            b = bench::TimeToFirstPanel(baseline, kFolder, 30000);
            k = bench::TimeToFirstPanel(korvel, kFolder, 30000);
        }
        if (k < 0 || b < 0) {
            ++missed;
            continue;
        }
        korvelMs.push_back(k);
        baselineMs.push_back(b);
        ratios.push_back(k / b);
    }
    bench::CleanAfterRun(kFolder);
    std::printf("| %-32s | %8s | %9s | %11s | %5s | %6s |\n", "subject", "launches", "ms", "baseline ms", "ratio",
                "target");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", "----------------------------------", "---------:", "----------:",
                "------------:", "------:", "-------:");
    if (korvelMs.empty()) {
        std::printf("no launch showed a panel\n");
        return 1;
    }
    const double k = bench::Median(korvelMs), b = bench::Median(baselineMs);
    std::printf("| %-32s | %8u | %9.1f | %11.1f | %5.2f | %6s |\n", "start-up to first panel",
                static_cast<unsigned>(korvelMs.size()), k, b, k / b, "1.3x");
    std::printf("launch pairs (Korvel/baseline ms):");
    for (size_t i = 0; i < korvelMs.size(); ++i) std::printf(" %.0f/%.0f", korvelMs[i], baselineMs[i]);
    std::printf("\n");
    if (missed) std::printf("%d launches showed no panel\n", missed);
    return missed ? 1 : 0;
}

int Memory(int runs)
{
    std::vector<double> resident, committed;
    int failed = 0, samples = 0;
    double sampleMs = 0;
    for (int i = 0; i < runs; ++i) {
        if (!PrepareFolder()) return 1;
        if (!PlantDevice(kLoggerId)) {
            std::printf("no device could be planted\n");
            return 1;
        }
        const bench::MemoryFigures run = bench::MeasureInstallationRun(kFolder);
        bench::CleanAfterRun(kFolder);
        if (!run.ok) {
            std::printf("run %d: %s\n", i + 1, run.failure.c_str());
            ++failed;
            continue;
        }
        resident.push_back(run.peakResidentMb);
        committed.push_back(run.peakCommittedMb);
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
    if (resident.empty() || !base.ok) {
        if (!base.ok) std::printf("baseline: %s\n", base.failure.c_str());
        return 1;
    }
    const double r = bench::Median(resident), c = bench::Median(committed);
    std::printf("| %-42s | %4u | %7.2f | %11.2f | %5.2f | %7s |\n", "private committed (VirtualQueryEx)",
                static_cast<unsigned>(committed.size()), c, base.peakCommittedMb, c / base.peakCommittedMb, "< 16");
    std::printf("| %-42s | %4u | %7.2f | %11.2f | %5.2f | %7s |\n", "private resident (PagefileUsage)",
                static_cast<unsigned>(resident.size()), r, base.peakResidentMb, r / base.peakResidentMb, "< 16");
    std::printf("last run: %d readings of %.1f ms each\n", samples, sampleMs);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 0;
    if (what == "startup") return Startup(count ? count : 21);
    if (what == "memory") return Memory(count ? count : 3);
    std::printf("usage: bench_launch.exe startup|memory [count]\n");
    return 2;
}
