#pragma once
// A console reporter that also remembers each benchmark's time per iteration, so that a
// benchmark program can check the goals it was written to show. Each checked goal is
// printed, and appended to the file named by NW_BENCH_SUMMARY (when set) as one line of
// tab-separated fields: measure, goal, measured, "yes" or "no". `./nightward bench` prints
// those lines as its closing table.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

namespace bench {

/// Prints as usual and keeps the real time per iteration (ns) and the counters of every run by
/// name. With repetitions (--benchmark_repetitions=N), the fastest repetition's time and the
/// largest value of each counter are kept: on a shared machine the fastest is the least disturbed.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.error_occurred) {
                failed_.insert(r.benchmark_name());
            } else if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                const std::string name = r.benchmark_name();
                // In seconds whatever unit the run prints in, so a run shown in us or ms is
                // still kept in ns.
                const double ns = r.real_accumulated_time / static_cast<double>(r.iterations) * 1e9;
                auto [at, fresh] = nanoseconds_.emplace(name, ns);
                if (!fresh && ns < at->second) at->second = ns;
                for (const auto& [counterName, value] : r.counters) {
                    auto [c, first] = counters_[name].emplace(counterName, value);
                    if (!first && static_cast<double>(value) > static_cast<double>(c->second))
                        c->second = value;
                }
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

    /// Goal: run a takes at most maxRatio times the time of run b. Nothing when either did not run.
    void ratioAtMost(const std::string& measure, const std::string& a, const std::string& b,
                     double maxRatio) const {
        const std::string goal = "<= " + format("%.2fx", maxRatio);
        if (failed(measure, goal, {a, b})) return;
        const double na = nanoseconds(a), nb = nanoseconds(b);
        if (na <= 0 || nb <= 0) return;
        std::printf("%s: %.1f ns / %.1f ns\n", measure.c_str(), na, nb);
        record(measure, goal, format("%.2fx", na / nb), na / nb <= maxRatio);
    }
    /// Goal: a counter of a run is at most limit. Nothing when the run or counter is missing.
    void counterAtMost(const std::string& measure, const std::string& run, const std::string& counterName,
                       double limit) const {
        const std::string goal = "<= " + format("%g", limit);
        if (failed(measure, goal, {run})) return;
        const double value = counter(run, counterName);
        if (value < 0) return;
        record(measure, goal, format("%g", value), value <= limit);
    }
    /// Goal: one iteration of a run takes at most the given share of a 16.7 ms frame (in percent).
    void frameShareAtMost(const std::string& measure, const std::string& run, double percent) const {
        const std::string goal = "<= " + format("%g%%", percent);
        if (failed(measure, goal, {run})) return;
        const double ns = nanoseconds(run);
        if (ns <= 0) return;
        const double share = ns / 16.7e6 * 100.0;
        record(measure, goal, format("%.3f%%", share), share <= percent);
    }
    /// Records a goal checked by the program itself.
    void record(const std::string& measure, const std::string& goal, const std::string& measured,
                bool holds) const {
        std::printf("%s: %s (goal %s): %s\n", measure.c_str(), measured.c_str(), goal.c_str(),
                    holds ? "holds" : "MISSED");
        if (const char* path = std::getenv("NW_BENCH_SUMMARY"); path && *path)
            if (FILE* f = std::fopen(path, "a")) {
                std::fprintf(f, "%s\t%s\t%s\t%s\n", measure.c_str(), goal.c_str(), measured.c_str(),
                             holds ? "yes" : "no");
                std::fclose(f);
            }
    }
    /// printf into a string.
    template <class... Args>
    static std::string format(const char* pattern, Args... args) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, pattern, args...);
        return buffer;
    }

  private:
    // A goal on a run that stopped with an error is missed, not worked out from what it timed
    // before it stopped.
    bool failed(const std::string& measure, const std::string& goal,
                std::initializer_list<std::string> runs) const {
        for (const std::string& run : runs)
            if (failed_.count(run)) {
                record(measure, goal, run + " failed", false);
                return true;
            }
        return false;
    }

    std::map<std::string, double> nanoseconds_;
    std::set<std::string> failed_;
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
