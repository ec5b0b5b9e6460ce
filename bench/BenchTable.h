#pragma once

// The benchmarks' shared bits: a median of repeated runs, paired runs of a measure and its floor
// taken in turn, and one table row per figure.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

inline double ElapsedMs(const std::function<void()> &Work)
{
    QElapsedTimer clock;
    clock.start();
    Work();
    return double(clock.nsecsElapsed()) / 1e6;
}

/// Median in milliseconds of Runs calls of Work.
inline double MedianMs(int Runs, const std::function<void()> &Work)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i)
        times.push_back(ElapsedMs(Work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// A measure beside its floor: the medians of both, and the spread of the per-pair ratios.
struct Pair {
    double Ours = 0;
    double Floor = 0;
    double RatioLow = 0;  // 25th percentile of ours/floor over the pairs
    double RatioHigh = 0; // 75th percentile
};

inline double Percentile(std::vector<double> Values, double Fraction)
{
    std::sort(Values.begin(), Values.end());
    return Values[std::min(Values.size() - 1, std::size_t(Fraction * double(Values.size())))];
}

/// The pair made of matching samples of a measure and its floor.
inline Pair PairOfSamples(const std::vector<double> &Ours, const std::vector<double> &Floors)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < Ours.size(); ++i)
        ratios.push_back(Floors[i] > 0 ? Ours[i] / Floors[i] : 0);
    return {Percentile(Ours, 0.5), Percentile(Floors, 0.5), Percentile(ratios, 0.25), Percentile(ratios, 0.75)};
}

/// The same for one figure of records taken in pairs (a child's wall time, its processor time...).
template <class Record>
Pair PairOf(const std::vector<Record> &Ours, const std::vector<Record> &Floors, double Record::*Figure)
{
    std::vector<double> ours;
    std::vector<double> floors;
    for (std::size_t i = 0; i < Ours.size(); ++i) {
        ours.push_back(Ours[i].*Figure);
        floors.push_back(Floors[i].*Figure);
    }
    return PairOfSamples(ours, floors);
}

/// Pairs runs of Ours and Floor, interleaved A/B (the order flips every pair so that neither
/// side always runs warm), so that both see the same moments of the machine.
inline Pair Paired(int Pairs, const std::function<void()> &Ours, const std::function<void()> &Floor)
{
    std::vector<double> ours, floors;
    for (int i = 0; i < Pairs; ++i) {
        double a = 0;
        double b = 0;
        if (i % 2 == 0) {
            a = ElapsedMs(Ours);
            b = ElapsedMs(Floor);
        } else {
            b = ElapsedMs(Floor);
            a = ElapsedMs(Ours);
        }
        ours.push_back(a);
        floors.push_back(b);
    }
    return PairOfSamples(ours, floors);
}

inline void Header(const char *What)
{
    std::printf("%-46s %12s %12s %8s  %s\n", What, "Korvalo", "floor", "ratio", "spread");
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

/// One paired figure: the medians, their ratio, and the middle half of the per-pair ratios.
inline void Row(const char *Measure, const Pair &P, const char *Unit = "ms")
{
    char ours[32];
    char base[32];
    std::snprintf(ours, sizeof ours, "%.2f %s", P.Ours, Unit);
    std::snprintf(base, sizeof base, "%.2f %s", P.Floor, Unit);
    std::printf("%-46s %12s %12s %7.2fx  %.2f-%.2fx\n", Measure, ours, base, P.Floor > 0 ? P.Ours / P.Floor : 0.0,
                P.RatioLow, P.RatioHigh);
    std::fflush(stdout);
}

} // namespace bench
