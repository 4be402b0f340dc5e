// Measurements under Wine, each subject side by side with a plain Win32 loop
// in the same process: the probe and the removal's numbered-INF step over INF
// folders of growing size, and the engine's device search. Prints a table.
//   bench_scan.exe [sizes...]   (default 500 2000 8000)
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "app/korvel_app.h"
#include "install/probe.h"
#include "bench/bench_devices.h"
#include "bench/bench_folder.h"
#include "ui/korvel_dlg.h"

// The state the panels and procedures read, made before main runs.
static CKorvelApp g_app;
static CKorvelApp& App() { return g_app; }

namespace {
double Now()
{
    LARGE_INTEGER t, f;
    ::QueryPerformanceCounter(&t);
    ::QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Row(const char* subject, const char* variant, int size, double ms, double baseMs)
{
    std::printf("| %-22s | %-9s | %6d | %10.3f | %10.3f | %5.2f | %7.2f |\n", subject, variant, size, ms, baseMs,
                ms / baseMs, 1000.0 * ms / size);
    std::fflush(stdout);
}

// One INF folder size: the probe and the removal, each alternating with the
// baseline, both variants.
void MeasureFolder(const std::string& infDir, int count)
{
    const int reps = count <= 500 ? 7 : count <= 2000 ? 5 : 3;
    PlantInfFolder(infDir, count);
    const std::string last = LastFound(infDir);
    CKorvelDlg dlg;
    volatile unsigned long long sink = BaselineScan(infDir);  // warm the cache once

    for (int variant = 0; variant < 2; ++variant) {
        const char* name = variant == 0 ? "none" : "last";
        if (variant == 1) NameIdIn(last);
        std::vector<double> probe, probeBase, removal, removalBase;
        for (int r = 0; r < reps; ++r) {
            double t0 = Now();
            sink = sink + BaselineScan(infDir);
            double t1 = Now();
            CTest_Vexo_USB_2008_Install installed;
            sink = sink + installed.GetInstalledState();
            double t2 = Now();
            probeBase.push_back(t1 - t0);
            probe.push_back(t2 - t1);

            t0 = Now();
            sink = sink + BaselineScan(infDir);
            t1 = Now();
            dlg.RemoveOemInfCopies(infDir.c_str());
            t2 = Now();
            removalBase.push_back(t1 - t0);
            removal.push_back(t2 - t1);
            if (variant == 1) NameIdIn(last);  // the removal deleted it
        }
        Row("probe GetInstalledState", name, count, Median(probe), Median(probeBase));
        Row("removal oem*.inf step", name, count, Median(removal), Median(removalBase));
    }
    RemoveInfFolder(infDir, count);
}
}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = { 500, 2000, 8000 };

    char winDir[MAX_PATH];
    ::GetWindowsDirectoryA(winDir, sizeof winDir);
    const std::string infDir = std::string(winDir) + "\\inf\\";
    App().m_strInfDir = infDir;

    std::printf("| %-22s | %-9s | %6s | %10s | %10s | %5s | %7s |\n", "subject", "id named", "items", "ms",
                "baseline", "ratio", "us/item");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", "------------------------", "-----------", "--------:", "-----------:",
                "-----------:", "------:", "--------:");
    for (int count : sizes) MeasureFolder(infDir, count);
    for (int count : { 50, 500, 2000 }) {
        double searchMs = 0, bareMs = 0;
        MeasureDeviceSearch(count, 101, searchMs, bareMs);
        Row("engine FindDeviceInfo", "last", count, searchMs, bareMs);
    }
    return 0;
}
