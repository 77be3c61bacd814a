#pragma once
// Benchmarks of this project measure a speed as a ratio against a baseline run in the same process.
// The machine may be busy with other work, and that load drifts: so the baseline and the measured
// work run in turns (baseline, measured, baseline, measured, ...) after one warm-up run of each, and
// the figure is the median of the ratios of each turn, printed as
//     <label> (target Nx or less): Mx
// Options every benchmark takes: --rounds=N (turns of each, default given by the benchmark).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Work = std::function<void()>;
// Work that times a part of itself (what comes before or after that part is set-up): its seconds.
using TimedWork = std::function<double()>;

class Stopwatch {
public:
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Seconds one run of the work takes.
inline double timeOnce(const Work& work)
{
    const Stopwatch watch;
    work();
    return watch.seconds();
}

inline TimedWork timedWhole(Work work)
{
    return [work = std::move(work)] { return timeOnce(work); };
}

inline double median(std::vector<double> values)
{
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The --rounds=N option (taken out of argv), else the default.
inline int roundsOption(int& argc, char** argv, int defaultRounds)
{
    int rounds = defaultRounds;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
        else argv[kept++] = argv[i];
    }
    argc = kept;
    return rounds;
}

// The times of a comparison's turns, in seconds.
struct Turns {
    std::vector<double> baseline;
    std::vector<double> measured;

    double ratio() const
    {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(baseline.size(), measured.size()); ++i)
            if (baseline[i] > 0) ratios.push_back(measured[i] / baseline[i]);
        return median(ratios);
    }
};

// Runs the two in turns: one warm-up run of each (not counted), then `rounds` turns.
inline Turns alternate(int rounds, const TimedWork& baseline, const TimedWork& measured)
{
    baseline();
    measured();
    Turns turns;
    for (int i = 0; i < rounds; ++i) {
        turns.baseline.push_back(baseline());
        turns.measured.push_back(measured());
    }
    return turns;
}

inline std::string targetText(double target)
{
    char text[64];
    std::snprintf(text, sizeof text, " (target %gx or less)", target);
    return target > 0 ? text : std::string();
}

// Prints the median times of both and the ratio line; returns the ratio.
inline double report(const char* label, const Turns& turns, double target = 0)
{
    const double ratio = turns.ratio();
    std::printf("  %s: baseline %.2f ms, measured %.2f ms (medians of %zu turns)\n", label, median(turns.baseline) * 1e3,
                median(turns.measured) * 1e3, turns.measured.size());
    std::printf("%s%s: %.2fx\n", label, targetText(target).c_str(), ratio);
    std::fflush(stdout);
    return ratio;
}

// Both in turns, then the report.
inline double compareTimed(const char* label, int rounds, const TimedWork& baseline, const TimedWork& measured, double target = 0)
{
    return report(label, alternate(rounds, baseline, measured), target);
}
inline double compare(const char* label, int rounds, const Work& baseline, const Work& measured, double target = 0)
{
    return compareTimed(label, rounds, timedWhole(baseline), timedWhole(measured), target);
}

} // namespace bench
