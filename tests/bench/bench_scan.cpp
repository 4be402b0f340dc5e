// Measurements under Wine, each subject side by side with a plain Win32 loop
// in the same process: the probe and the removal's numbered-INF step over INF
// folders of growing size, and the engine's device search over the prefix's
// device tree with planted devices. Prints tables and one FIGURE line per
// figure (bench/bench_stats.h).
//   bench_scan.exe [sizes...]   INF folder sizes (default 500 2000 8000)
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "app/korvel_app.h"
#include "engine/setup_binding.h"
#include "install/probe.h"
#include "bench/bench_devices.h"
#include "bench/bench_folder.h"
#include "bench/bench_stats.h"
#include "bench/bench_targets.h"
#include "ui/korvel_dlg.h"

// The state the panels and procedures read, made before main runs.
static CKorvelApp g_app;
static CKorvelApp& App() { return g_app; }

namespace {

// Every size gets at least this many repetitions; odd, so the median is one of them.
const int kScanReps = 11;
const int kDeviceReps = 21;

struct Pairs {
    std::vector<double> subject, baseline, ratios;
    void Add(double s, double b)
    {
        subject.push_back(s);
        baseline.push_back(b);
        ratios.push_back(s / b);
    }
};

// Times `subject` and `baseline` once each, in the order of repetition `r`:
// the baseline first in even ones, the subject first in odd ones.
void TimePair(int r, const std::function<void()>& subject, const std::function<void()>& baseline, Pairs& pairs)
{
    double s = 0, b = 0;
    const auto time = [](const std::function<void()>& what) {
        const double start = bench::Now();
        what();
        return bench::Now() - start;
    };
    if (r % 2 == 0) {
        b = time(baseline);
        s = time(subject);
    } else {
        s = time(subject);
        b = time(baseline);
    }
    pairs.Add(s, b);
}

void TableHead(const char* items)
{
    std::printf("| %-24s | %-13s | %6s | %10s | %10s | %5s | %11s | %7s |\n", "subject", "variant", items, "ms",
                "baseline", "ratio", "min..max", "us/item");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|\n", "--------------------------", "---------------", "-------:",
                "-----------:", "-----------:", "------:", "------------:", "--------:");
}

// A table row (medians; the ratio is the median of the repetitions' ratios)
// and its figure.
void Report(const char* subject, const char* variant, int items, const Pairs& pairs, const std::string& name,
            const std::string& label)
{
    const bench::Spread ratio = bench::SpreadOf(pairs.ratios);
    const double ms = bench::Median(pairs.subject);
    char spread[32];
    std::snprintf(spread, sizeof spread, "%.2f..%.2f", ratio.min, ratio.max);
    std::printf("| %-24s | %-13s | %6d | %10.3f | %10.3f | %5.2f | %11s | %7.2f |\n", subject, variant, items, ms,
                bench::Median(pairs.baseline), ratio.median, spread, 1000.0 * ms / items);
    bench::PrintFigure(name.c_str(), ratio.median, 2, bench::kScanTarget, "x", &ratio, label.c_str());
}

// One INF folder size: the probe and the removal, each alternating with the
// baseline, both variants. One copy that names no id is read-only.
void MeasureFolder(const std::string& infDir, int count)
{
    PlantInfFolder(infDir, count);
    const std::string last = LastFound(infDir);
    std::string readOnly = infDir + "oem" + std::to_string(count / 2) + ".inf";
    if (readOnly == last) readOnly = infDir + "oem" + std::to_string(count / 2 + 1) + ".inf";
    MakeReadOnly(readOnly);
    CKorvelDlg dlg;
    volatile unsigned long long sink = BaselineScan(infDir);  // warm the cache once

    for (int variant = 0; variant < 2; ++variant) {
        const char* name = variant == 0 ? "none" : "last";
        if (variant == 1) NameIdIn(last);
        Pairs probe, removal;
        for (int r = 0; r < kScanReps; ++r) {
            TimePair(r, [&] {
                CTest_Vexo_USB_2008_Install installed;
                sink = sink + installed.GetInstalledState();
            }, [&] { sink = sink + BaselineScan(infDir); }, probe);
            TimePair(r, [&] { dlg.RemoveOemInfCopies(infDir.c_str()); },
                     [&] { sink = sink + BaselineScan(infDir); }, removal);
            // Written back as archive by the removal; the last one deleted by it.
            MakeReadOnly(readOnly);
            if (variant == 1) NameIdIn(last);
        }
        const std::string size = std::to_string(count);
        const std::string named = variant == 0 ? "no copy names the id" : "the copy met last names the id";
        Report("probe GetInstalledState", name, count, probe, "scan.probe." + std::string(name) + "." + size,
               "probe / baseline, " + size + " files, " + named);
        Report("removal oem*.inf step", name, count, removal, "scan.removal." + std::string(name) + "." + size,
               "removal / baseline, " + size + " files, " + named);
    }
    RemoveInfFolder(infDir, count);
}

// The engine's search for both ids it looks for, over 50, 200 and 500 planted
// devices, the carrying device met first, last or not at all.
bool MeasureDevices()
{
    struct Id {
        const char* hid;
        const char* shortName;
    };
    const Id ids[] = { { "*OSTRAND6", "ostrand" }, { "USB\\VID_5F3C&PID_0101", "usb" } };
    struct Where {
        bench::Placement placement;
        const char* name;
        const char* text;
    };
    const Where places[] = { { bench::Placement::First, "first", "found first" },
                             { bench::Placement::Last, "last", "found last" },
                             { bench::Placement::None, "none", "not found" } };
    TableHead("items");
    bool ok = true;
    bench::RemoveBenchDevices();
    for (int count : { 50, 200, 500 }) {
        if (!bench::PlantBenchDevices(count)) {
            std::printf("%d devices could not be planted\n", count);
            ok = false;
            break;
        }
        for (const Id& id : ids) {
            for (const Where& where : places) {
                const bench::DeviceSearchFigures figures = bench::MeasureDeviceSearch(id.hid, where.placement,
                                                                                      kDeviceReps);
                if (!figures.ok) {
                    std::printf("device search for %s, %s, %d devices: %s\n", id.hid, where.text, count,
                                figures.failure.c_str());
                    ok = false;
                    continue;
                }
                Pairs pairs;
                pairs.subject = figures.searchMs;
                pairs.baseline = figures.bareMs;
                pairs.ratios = figures.ratios;
                char variant[24], label[160];
                std::snprintf(variant, sizeof variant, "%s %s", id.shortName, where.name);
                std::snprintf(label, sizeof label,
                              "FindDeviceInfo / bare loop, `%s`, %d planted devices of %d, %s (at %d)", id.hid,
                              count, figures.devices, where.text, figures.position);
                Report("engine FindDeviceInfo", variant, figures.devices, pairs,
                       "device." + std::string(id.shortName) + "." + where.name + "." + std::to_string(count), label);
            }
        }
    }
    bench::RemoveBenchDevices();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = { 500, 2000, 8000 };

    char winDir[MAX_PATH];
    ::GetWindowsDirectoryA(winDir, sizeof winDir);
    const std::string infDir = std::string(winDir) + "\\inf\\";
    App().m_strInfDir = infDir;

    TableHead("files");
    for (int count : sizes) MeasureFolder(infDir, count);
    std::printf("\n");

    if (!LoadSetupLibraries()) {
        std::printf("the setup library could not be bound\n");
        return 1;
    }
    const bool devicesOk = MeasureDevices();
    FreeSetupLibraries();
    return devicesOk ? 0 : 1;
}
