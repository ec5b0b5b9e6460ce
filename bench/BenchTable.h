#pragma once

// The benchmarks' shared bits: a median of repeated runs and one table row per figure.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

/// Median in milliseconds of Runs calls of Work.
inline double MedianMs(int Runs, const std::function<void()> &Work)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        Work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline void Header(const char *What)
{
    std::printf("%-46s %12s %12s %8s\n", What, "Korvalo", "baseline", "ratio");
}

inline void Row(const char *Measure, double Korvalo, double Baseline, const char *Unit = "ms")
{
    char ours[32];
    char base[32];
    std::snprintf(ours, sizeof ours, "%.2f %s", Korvalo, Unit);
    std::snprintf(base, sizeof base, "%.2f %s", Baseline, Unit);
    std::printf("%-46s %12s %12s %7.2fx\n", Measure, ours, base, Baseline > 0 ? Korvalo / Baseline : 0.0);
    std::fflush(stdout);
}

} // namespace bench
