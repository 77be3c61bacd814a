#pragma once
// Benchmarks of this project measure a speed as a ratio against a baseline run in the same process:
// the console output of Google Benchmark, then one line "<label>: <measured / baseline>".
// Each benchmark's time is its best time per iteration over its repetitions (the machine may be
// busy with other work).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                const double t = r.real_accumulated_time / static_cast<double>(r.iterations);
                auto [it, added] = bestPerIteration_.emplace(r.run_name.function_name, t);
                if (!added) it->second = std::min(it->second, t);
            }
    }

    // measured / baseline, or a negative number when either did not run.
    double ratio(const std::string& baseline, const std::string& measured) const
    {
        const auto b = bestPerIteration_.find(baseline);
        const auto m = bestPerIteration_.find(measured);
        if (b == bestPerIteration_.end() || m == bestPerIteration_.end() || b->second <= 0) return -1;
        return m->second / b->second;
    }

private:
    std::map<std::string, double> bestPerIteration_;
};

// The whole main of a ratio benchmark: runs the registered benchmarks and prints the ratio line.
inline int runWithRatio(int argc, char** argv, const char* baseline, const char* measured, const char* label)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double r = reporter.ratio(baseline, measured); r >= 0) std::printf("%s: %.2fx\n", label, r);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
