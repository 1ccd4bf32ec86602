#pragma once
// A console reporter that also remembers each benchmark's time per iteration, so that a
// benchmark program can print the ratios it was written to show.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

/// Prints as usual and keeps the real time per iteration (ns) and the counters of every run by name.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                nanoseconds_[r.benchmark_name()] = r.GetAdjustedRealTime();
                counters_[r.benchmark_name()] = r.counters;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    /// A counter of a run (-1 when the run or the counter is missing).
    double counter(const std::string& name, const std::string& counterName) const {
        auto run = counters_.find(name);
        if (run == counters_.end()) return -1;
        auto it = run->second.find(counterName);
        return it == run->second.end() ? -1 : static_cast<double>(it->second);
    }
    /// Time per iteration of a run in nanoseconds (0 when it did not run).
    double nanoseconds(const std::string& name) const {
        auto it = nanoseconds_.find(name);
        return it == nanoseconds_.end() ? 0.0 : it->second;
    }
    /// Prints "label: a / b = ratio (goal)" for two runs.
    void printRatio(const char* label, const std::string& a, const std::string& b, const char* goal) const {
        const double na = nanoseconds(a), nb = nanoseconds(b);
        if (na <= 0 || nb <= 0) return;
        std::printf("%s: %.1f ns / %.1f ns = %.2fx (goal %s)\n", label, na, nb, na / nb, goal);
    }

  private:
    std::map<std::string, double> nanoseconds_;
    std::map<std::string, benchmark::UserCounters> counters_;
};

/// Runs every benchmark of the program with a RatioReporter and returns it for printing.
inline RatioReporter& runAll(int argc, char** argv) {
    static RatioReporter reporter;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter;
}

}  // namespace bench
