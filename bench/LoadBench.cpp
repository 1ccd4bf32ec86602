// A whole headless run of one frame of the biggest scene, `run --scene 4 --frames 1` as
// ./nightward run starts it, against a bare process that only reads and parses the same files
// (the scene and every prefab it includes): process start, static set-up, the store, the scene
// load and the navigation build are all in the first.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "bench/SceneFiles.h"

extern char** environ;

namespace {

const std::filesystem::path kScenes = std::filesystem::path(NW_SOURCE_DIR) / "content/scenes";

// One finished process: wall clock, processor time (user and system) and page faults (each
// fresh page of memory costs one, a large share of a short process).
struct ProcessCost {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double pageFaults = 0;
};

// Starts a program with its output thrown away and waits for it; false when it could not start,
// did not exit normally or exited with a failure.
bool runProcess(const std::vector<std::string>& args, ProcessCost& cost) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto began = std::chrono::steady_clock::now();
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return false;
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    cost.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    cost.pageFaults = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
    return WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A bare parsing program started on the hospital's files.
std::vector<std::string> parseHospital(const char* program) {
    std::vector<std::string> args{program};
    for (const auto& file : bench::filesOfScene(kScenes / "04-hospital.json")) args.push_back(file.string());
    return args;
}

// The programs compared, started in turn within each iteration: the host this runs on drifts
// in speed from one minute to the next, and programs timed one after the other in separate
// benchmarks would each see a different machine.
struct Program {
    const char* counter;  // the name its medians are kept under
    std::vector<std::string> args;
    std::vector<ProcessCost> costs;
};

// Each iteration starts the run, the bare parse and the bare parse with the game's own reader
// once each (the first of them changing from one iteration to the next); the counters are each
// program's median wall clock and processor time in ms, and its page faults.
void BM_Processes(benchmark::State& state) {
    std::vector<Program> programs{
        {"run", {NW_HEADLESS_BIN, "run", "--scene", "4", "--frames", "1"}, {}},
        {"parse", parseHospital(NW_PARSE_FILES_BIN), {}},
        // The goal is set against nlohmann's reader above; this one shows what the run adds to
        // the reading it does itself.
        {"own_parse", parseHospital(NW_PARSE_FILES_GAME_READER_BIN), {}},
    };
    size_t round = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < programs.size(); ++i) {
            Program& p = programs[(round + i) % programs.size()];
            ProcessCost cost;
            if (!runProcess(p.args, cost)) {
                state.SkipWithError((p.args[0] + " failed").c_str());
                return;
            }
            p.costs.push_back(cost);
        }
        ++round;
    }
    for (const Program& p : programs) {
        auto medianOf = [&p](double ProcessCost::*field) {
            std::vector<double> values;
            for (const ProcessCost& c : p.costs) values.push_back(c.*field);
            return median(values);
        };
        state.counters[std::string(p.counter) + "_ms"] = medianOf(&ProcessCost::wallSeconds) * 1e3;
        state.counters[std::string(p.counter) + "_cpu_ms"] = medianOf(&ProcessCost::cpuSeconds) * 1e3;
        state.counters[std::string(p.counter) + "_faults"] = medianOf(&ProcessCost::pageFaults);
    }
    // The goal's ratios, taken within this repetition: the reporter keeps each counter's largest
    // value, and the largest run over the largest parse could pair two different repetitions.
    for (const char* time : {"_ms", "_cpu_ms"})
        state.counters[std::string("run_over_parse") + time] =
            state.counters[std::string("run") + time] / state.counters[std::string("parse") + time];
}
BENCHMARK(BM_Processes)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);
// The name its runs are reported under.
const std::string kProcessesRun = "BM_Processes/iterations:100/real_time";

// Goal: the run's median over the bare parse's (wall clock or processor time) at most 2x. With
// repetitions the reporter keeps each counter's largest value, so the worst repetition's ratio
// counts (the medians printed are each the largest of any repetition).
void checkRatio(const bench::RatioReporter& r, const std::string& measure, const std::string& time) {
    const double run = r.counter(kProcessesRun, "run_" + time);
    const double parse = r.counter(kProcessesRun, "parse_" + time);
    const double ratio = r.counter(kProcessesRun, "run_over_parse_" + time);
    if (run <= 0 || parse <= 0 || ratio <= 0) {
        r.record(measure, "<= 2.00x", "BM_Processes failed", false);
        return;
    }
    std::printf("%s: %.3f ms / %.3f ms\n", measure.c_str(), run, parse);
    r.record(measure, "<= 2.00x", bench::RatioReporter::format("%.2fx", ratio), ratio <= 2.0);
}

}  // namespace

int main(int argc, char** argv) {
    // The runner finds its content through the checkout's root, as ./nightward sets it.
    setenv("NIGHTWARD_ROOT", NW_SOURCE_DIR, 1);
    auto& r = bench::runAll(argc, argv);
    checkRatio(r, "load: run --scene 4 --frames 1 process / a process parsing the same files (wall clock)",
               "ms");
    checkRatio(r, "load: the same, by processor time", "cpu_ms");
    const double ownWall = r.counter(kProcessesRun, "own_parse_ms"),
                 ownCpu = r.counter(kProcessesRun, "own_parse_cpu_ms");
    if (ownWall > 0 && ownCpu > 0)
        std::printf(
            "for reference, not a goal: run process / a process reading the same files with the "
            "game's own reader: %.2fx wall clock, %.2fx processor time\n",
            r.counter(kProcessesRun, "run_ms") / ownWall, r.counter(kProcessesRun, "run_cpu_ms") / ownCpu);
    benchmark::Shutdown();
    return 0;
}
