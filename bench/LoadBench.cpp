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
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "bench/SceneFiles.h"

extern char** environ;

namespace {

const std::filesystem::path kScenes = std::filesystem::path(NW_SOURCE_DIR) / "content/scenes";

// Starts a program with its output thrown away and waits for it: its exit status (-1 when it
// could not start or did not exit normally), the processor time it used (user and system) and
// its page faults (each fresh page of memory costs one, a large share of a short process).
int runProcess(const std::vector<std::string>& args, double& cpuSeconds, double& pageFaults) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    cpuSeconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    pageFaults += static_cast<double>(usage.ru_minflt + usage.ru_majflt);
    return WEXITSTATUS(status);
}

// The least processor time per process of any repetition, by benchmark.
std::map<std::string, double> leastCpu;

// Wall-clock time per process, its processor time as the counter cpu_ns (on a busy machine a
// process waits for a processor, and the wall clock counts the wait) and its page faults.
void timeProcess(benchmark::State& state, const std::string& name, const std::vector<std::string>& args) {
    double cpu = 0, faults = 0;
    for (auto _ : state)
        if (runProcess(args, cpu, faults) != 0) {
            state.SkipWithError((args[0] + " failed").c_str());
            return;
        }
    const double perProcess = cpu * 1e9 / static_cast<double>(state.iterations());
    state.counters["cpu_ns"] = perProcess;
    state.counters["faults"] = faults / static_cast<double>(state.iterations());
    auto [least, fresh] = leastCpu.emplace(name, perProcess);
    if (!fresh) least->second = std::min(least->second, perProcess);
}

void BM_RunProcess(benchmark::State& state) {
    timeProcess(state, "run", {NW_HEADLESS_BIN, "run", "--scene", "4", "--frames", "1"});
}
BENCHMARK(BM_RunProcess)->UseRealTime();

// A bare parsing program started on the hospital's files.
std::vector<std::string> parseHospital(const char* program) {
    std::vector<std::string> args{program};
    for (const auto& file : bench::filesOfScene(kScenes / "04-hospital.json")) args.push_back(file.string());
    return args;
}

void BM_ParseProcess(benchmark::State& state) {
    timeProcess(state, "parse", parseHospital(NW_PARSE_FILES_BIN));
}
BENCHMARK(BM_ParseProcess)->UseRealTime();

// The bare process again, reading with the game's own JSON reader: the goal is set against
// nlohmann's reader above; this shows what the run adds to the reading it does itself.
void BM_ParseProcessGameReader(benchmark::State& state) {
    timeProcess(state, "parse with the game's reader", parseHospital(NW_PARSE_FILES_GAME_READER_BIN));
}
BENCHMARK(BM_ParseProcessGameReader)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The runner finds its content through the checkout's root, as ./nightward sets it.
    setenv("NIGHTWARD_ROOT", NW_SOURCE_DIR, 1);
    auto& r = bench::runAll(argc, argv);
    r.ratioAtMost("load: run --scene 4 --frames 1 process / a process parsing the same files (wall clock)",
                  "BM_RunProcess/real_time", "BM_ParseProcess/real_time", 2.0);
    const double run = leastCpu["run"];
    const double parse = leastCpu["parse"];
    if (run > 0 && parse > 0)
        r.record("load: the same, by processor time", "<= 2.00x",
                 bench::RatioReporter::format("%.2fx", run / parse), run / parse <= 2.0);
    const double wallRun = r.nanoseconds("BM_RunProcess/real_time");
    const double wallOwn = r.nanoseconds("BM_ParseProcessGameReader/real_time");
    const double cpuOwn = leastCpu["parse with the game's reader"];
    if (wallRun > 0 && wallOwn > 0 && run > 0 && cpuOwn > 0)
        std::printf(
            "for reference, not a goal: run process / a process reading the same files with the "
            "game's own reader: %.2fx wall clock, %.2fx processor time\n",
            wallRun / wallOwn, run / cpuOwn);
    benchmark::Shutdown();
    return 0;
}
