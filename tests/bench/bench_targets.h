#pragma once
// Every target of the measurements, in the form of the FIGURE lines
// (bench/bench_stats.h): "<X" below X, "<=X" at most X.
namespace bench {

// Probe, removal step and device search, each against its plain loop (ratio).
constexpr char kScanTarget[] = "<1.3";
// Start-up to the install-type panel against a one-dialog program (ratio).
constexpr char kStartupTarget[] = "<=1.15";
// An installation run's time beyond its fixed pauses, in % of them.
constexpr char kRunShareTarget[] = "<10";
// Peak private memory of a whole run, MB.
constexpr char kMemoryTarget[] = "<16";

} // namespace bench
