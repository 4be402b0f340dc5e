#pragma once
// Clock, medians and spreads shared by the measurements, and the one line per
// figure that tools/bench.sh checks against its target.
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// Milliseconds from the performance counter.
inline double Now()
{
    LARGE_INTEGER t, f;
    ::QueryPerformanceCounter(&t);
    ::QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// The value below which `fraction` of the values lie (nearest rank; the upper
// middle of an even count for 0.5); 0 for none.
inline double Quantile(std::vector<double> v, double fraction)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t at = static_cast<size_t>(fraction * static_cast<double>(v.size()));
    if (at >= v.size()) at = v.size() - 1;
    return v[at];
}

inline double Median(const std::vector<double>& v) { return Quantile(v, 0.5); }

struct Spread {
    double median = 0, min = 0, q1 = 0, q3 = 0, max = 0;
};

inline Spread SpreadOf(const std::vector<double>& v)
{
    Spread s;
    if (v.empty()) return s;
    s.median = Median(v);
    s.min = *std::min_element(v.begin(), v.end());
    s.max = *std::max_element(v.begin(), v.end());
    s.q1 = Quantile(v, 0.25);
    s.q3 = Quantile(v, 0.75);
    return s;
}

// One machine-readable figure, read by tools/bench_figures.sh:
//   FIGURE <name> <value> <target> <unit> <min>..<max> <label>
// `target` is "<X", "<=X" or "-" (a figure shown for scale, with no target);
// without a spread the field is "-". Names and units hold no spaces.
inline void PrintFigure(const char* name, double value, int decimals, const char* target, const char* unit,
                        const Spread* spread, const char* label)
{
    std::printf("FIGURE %s %.*f %s %s ", name, decimals, value, target, unit);
    if (spread)
        std::printf("%.*f..%.*f", decimals, spread->min, decimals, spread->max);
    else
        std::printf("-");
    std::printf(" %s\n", label);
    std::fflush(stdout);
}

} // namespace bench
