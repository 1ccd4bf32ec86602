#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

// How long an idle worker keeps watching for the next job before it sleeps: long enough to
// catch the next job of the same frame, or of the next one when frames run back to back.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(500);

// True on a thread while it runs a chunk: a job asked for there runs alone.
thread_local bool insideChunk = false;

// A hint to the core that this thread waits in a loop.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#else
    std::this_thread::yield();
#endif
}

constexpr std::uint64_t kLowHalf = 0xffffffffu;
// Spins between two looks at the clock, each followed by a yield: a thread that spins on a core
// another thread needs lets it run.
constexpr unsigned kSpinsPerYield = 64;

// The cores this process may run on: fewer than the machine has when it is pinned to some, and
// then a worker per machine core would only take turns with the thread that asked.
unsigned usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

WorkerPool::WorkerPool(unsigned workers) : workers_(workers) {}

// Called with `asking_` held, before the first job is published: the new threads count jobs from
// the pool's start and so take that one up. A thread the system refuses leaves fewer of them
// (none is asked for again); the caller claims whatever chunks they do not.
void WorkerPool::startThreads() {
    started_ = true;
    try {
        threads_.reserve(workers_);
        while (threads_.size() < workers_) threads_.emplace_back([this] { workerLoop(); });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
}

WorkerPool::~WorkerPool() {
    stopping_.store(true);
    generation_.fetch_add(1);
    wakeSleepers();
    for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::shared() {
    // Never destroyed: services of objects destroyed at exit may still hand it work.
    static WorkerPool* pool = [] {
        const unsigned cores = usableCores();
        return new WorkerPool(std::min(kMaxSharedWorkers, cores > 1 ? cores - 1 : 0u));
    }();
    return *pool;
}

// Noexcept, as runChunks is: a chunk that throws ends the process the same way whether or not
// its job was shared out.
void WorkerPool::runAlone(std::size_t count, std::size_t chunk, ChunkFn fn, void* body) noexcept {
    for (std::size_t begin = 0; begin < count; begin += std::min(chunk, count - begin))
        fn(body, begin, begin + std::min(chunk, count - begin));
}

void WorkerPool::run(std::size_t count, std::size_t chunk, ChunkFn fn, void* body) {
    if (count == 0) return;
    if (workers_ == 0 || count <= chunk || insideChunk || !asking_.try_lock()) {
        const bool wasInside = insideChunk;
        insideChunk = true;
        runAlone(count, chunk, fn, body);
        insideChunk = wasInside;
        return;
    }
    std::lock_guard<std::mutex> lock(asking_, std::adopt_lock);
    if (!started_) startThreads();
    // The chunk count must fit the claim word's halves.
    chunk = std::max(chunk, count / kLowHalf + 1);
    fn_ = fn;
    body_ = body;
    count_ = count;
    chunk_ = chunk;
    const auto chunks = static_cast<std::uint32_t>((count + chunk - 1) / chunk);
    done_.store(0, std::memory_order_relaxed);
    next_.store(static_cast<std::uint64_t>(chunks) << 32, std::memory_order_release);
    generation_.fetch_add(1);
    if (sleeping_.load() > 0) wakeSleepers();
    insideChunk = true;
    runChunks();
    insideChunk = false;
    // Waits for the chunks other threads claimed; one of them may have lost its core meanwhile.
    for (unsigned spins = 1; done_.load(std::memory_order_acquire) < chunks; ++spins)
        if (spins % kSpinsPerYield == 0)
            std::this_thread::yield();
        else
            relax();
}

// Claims and runs the current job's chunks until none is left to claim. Noexcept: an exception
// leaving here would leave the other threads running chunks of a body that is gone, and their
// finished chunks counted into the next job.
void WorkerPool::runChunks() noexcept {
    std::uint64_t claimed = 0;
    while (claim(claimed)) {
        // The claim ties this thread to the job: its fields stay as they are until the chunk is done.
        const std::size_t begin = static_cast<std::size_t>(claimed & kLowHalf) * chunk_;
        fn_(body_, begin, std::min(count_, begin + chunk_));
        done_.fetch_add(1, std::memory_order_release);
    }
}

// Moves the claim word on by one chunk; false when the job has no chunk left to claim.
bool WorkerPool::claim(std::uint64_t& claimed) {
    std::uint64_t word = next_.load(std::memory_order_acquire);
    while ((word & kLowHalf) < (word >> 32)) {
        if (next_.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
            claimed = word;
            return true;
        }
    }
    return false;
}

void WorkerPool::workerLoop() {
    insideChunk = true;
    // Every job counts from the pool's start, even one published before this thread ran.
    std::uint32_t seen = 0;
    while (waitForJob(seen)) runChunks();
}

// Spins, then sleeps, until a job is published after `seen`; false when the pool is stopping.
bool WorkerPool::waitForJob(std::uint32_t& seen) {
    const auto sleepAt = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    for (unsigned spins = 1; generation_.load(std::memory_order_acquire) == seen; ++spins) {
        if (spins % kSpinsPerYield != 0)
            relax();
        else if (std::chrono::steady_clock::now() < sleepAt)
            std::this_thread::yield();
        else
            sleepUntilJob(seen);
    }
    seen = generation_.load(std::memory_order_acquire);
    return !stopping_.load();
}

void WorkerPool::sleepUntilJob(std::uint32_t seen) {
    std::unique_lock<std::mutex> lock(sleepMutex_);
    // Counted as sleeping before the last look: a job published after that look sees the count
    // and wakes us; one published before it is seen here.
    sleeping_.fetch_add(1);
    wake_.wait(lock, [&] { return generation_.load() != seen; });
    sleeping_.fetch_sub(1);
}

// Taking the lock first means a worker is either asleep on `wake_` or yet to take its last look.
void WorkerPool::wakeSleepers() {
    { std::lock_guard<std::mutex> lock(sleepMutex_); }
    wake_.notify_all();
}

}  // namespace engine
