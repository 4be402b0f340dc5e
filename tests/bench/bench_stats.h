#pragma once
// Clock and median shared by the measurements that drive whole runs.
#include <windows.h>
#include <algorithm>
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

// The middle value (the upper middle of an even count); 0 for none.
inline double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace bench
