// The preference store under the game's load: the 31 integer writes a frame that a scene
// with every state holder makes (cost and heap allocations once the keys exist), and an
// explicit flush of one changed key against a bare write + fsync of a file of the same size.
// Files go to $NW_BENCH_DIR, else the system's temporary folder.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

// The keys the holders write every frame.
constexpr const char* kHolderKeys[] = {
    "Progressing", "Pernig",  "Panel",    "Vessaly",      "Orlenby",  "Prenwick", "Tolvane", "Ombrin",
    "Pemble",      "Corvith", "mgabigti", "Crwbar",       "mstrkey3", "mstrkey",  "key",     "Paper",
    "Teds",        "Gate1",   "Gate2",    "Gate3",        "Gate4",    "CCTV",     "Notes",   "TOY",
    "Disk",        "Updt",    "APK",      "SourceUpdate", "Noup",     "Lang",     "Graph"};
static_assert(std::size(kHolderKeys) == 31);

// One folder of this run's own (under NW_BENCH_DIR when set), removed when the program ends.
fs::path benchFolder() {
    const char* dir = std::getenv("NW_BENCH_DIR");
    static const engine::TemporaryFolder folder("nw-prefs-bench", dir && *dir ? fs::path(dir) : fs::path());
    if (!folder.valid()) {
        std::fprintf(stderr, "nw_bench_prefs: cannot make a temporary folder\n");
        std::exit(1);
    }
    return folder.path();
}

// A store on disk that holds every holder key already.
std::unique_ptr<engine::Prefs> filledStore(const std::string& name) {
    const std::string path = (benchFolder() / name).string();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    auto prefs = engine::Prefs::open(path);
    for (const char* key : kHolderKeys) prefs->setInt(key, 1);
    prefs->setFloat("Gamma", 0.5f);
    prefs->flush();
    return prefs;
}

// One frame of the holders: every key written, then the frame handed over.
void holderFrame(engine::Prefs& prefs, int story) {
    prefs.setInt(kHolderKeys[0], story);
    for (size_t k = 1; k < std::size(kHolderKeys); ++k) prefs.setInt(kHolderKeys[k], static_cast<int>(k % 3));
    prefs.endFrame();
}

void reportAllocations(benchmark::State& state, long allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// The usual frame: the holders write back values that did not change.
void BM_HolderFrameUnchanged(benchmark::State& state) {
    auto prefs = filledStore("unchanged.db");
    holderFrame(*prefs, 1);
    const long before = bench::threadAllocations;
    for (auto _ : state) holderFrame(*prefs, 1);
    reportAllocations(state, bench::threadAllocations - before);
}
BENCHMARK(BM_HolderFrameUnchanged);

// A frame in which the story step changes: the change goes to the background writer.
void BM_HolderFrameOneChange(benchmark::State& state) {
    auto prefs = filledStore("changing.db");
    int story = 0;
    for (int warm = 0; warm < 1000; ++warm) holderFrame(*prefs, ++story);
    const long before = bench::threadAllocations;
    for (auto _ : state) holderFrame(*prefs, ++story);
    reportAllocations(state, bench::threadAllocations - before);
}
BENCHMARK(BM_HolderFrameOneChange);

// An explicit flush of one changed key (a per-object record, "Gamma").
void BM_FlushOneChangedKey(benchmark::State& state) {
    auto prefs = filledStore("flush.db");
    float gamma = 0.f;
    for (auto _ : state) {
        prefs->setFloat("Gamma", gamma += 0.01f);
        if (!prefs->flush()) state.SkipWithError("the flush failed");
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(prefs->path()));
}
BENCHMARK(BM_FlushOneChangedKey);

// The floor: writing a file of the store's size in place and syncing it.
void BM_BareWriteAndFsync(benchmark::State& state) {
    const std::string storePath = filledStore("size.db")->path();  // closed: everything is in the main file
    const size_t size = fs::file_size(storePath);
    const std::string path = (benchFolder() / "bare.bin").string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    std::vector<char> bytes(size, 'x');
    for (auto _ : state) {
        bytes[0] = static_cast<char>(bytes[0] + 1);
        if (::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0)
            state.SkipWithError("the write failed");
    }
    ::close(fd);
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_BareWriteAndFsync);

}  // namespace

int main(int argc, char** argv) {
    const bench::RatioReporter& r = bench::runAll(argc, argv);
    for (const char* name : {"BM_HolderFrameUnchanged", "BM_HolderFrameOneChange"}) {
        const std::string run = name;
        const double ns = r.nanoseconds(run);
        if (ns > 0) r.record("prefs: " + run + " in us", "< 1", r.format("%.3f", ns / 1000), ns < 1000);
        r.counterAtMost("prefs: " + run + " heap allocations", run, "allocs_per_frame", 0);
    }
    r.ratioAtMost("prefs: flush of one changed key / write + fsync of a file of that size",
                  "BM_FlushOneChangedKey", "BM_BareWriteAndFsync", 2.0);
    fs::remove_all(benchFolder());
    return 0;
}
