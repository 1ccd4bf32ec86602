#pragma once
// A few threads that share out the chunks of one job at a time with the thread that asks, so
// that a service can spread independent work (collision pairs, agents' paths) over spare cores.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

/// Runs a job, cut into chunks, on its worker threads and the calling thread together, and
/// returns once every chunk has run. The chunks of a job must not depend on one another: which
/// thread runs a chunk, and when, is not fixed, so a job whose chunks only write their own items
/// ends the same however it was shared out. A job asked for while another runs (from another
/// thread, or from inside a chunk) runs on the asking thread alone, chunk after chunk. A chunk
/// that throws ends the process (std::terminate), on whichever thread it ran. The workers start
/// with the first job shared out; between jobs they wait a moment spinning, then sleep.
class WorkerPool {
  public:
    /// `workers` threads besides the caller's (started at the first job that is shared out, so a
    /// pool that never gets one costs no thread); 0 runs every job on the caller.
    explicit WorkerPool(unsigned workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// The pool the engine's services share: one worker per spare core, at most kMaxSharedWorkers.
    static WorkerPool& shared();
    static constexpr unsigned kMaxSharedWorkers = 3;

    /// The threads that share jobs besides the caller's, whether or not they have started yet.
    unsigned workers() const { return workers_; }
    /// True once the workers have started and while none of them sleeps: a job asked for now
    /// starts on every thread at once, where one that must wake sleepers first waits for them to
    /// be scheduled (long on a busy host).
    bool workersAwake() const {
        return generation_.load(std::memory_order_relaxed) != 0 &&
               sleeping_.load(std::memory_order_relaxed) == 0;
    }

    /// Calls body(begin, end) for the runs [0, chunk), [chunk, 2 chunk) ... that cover [0, count).
    template <class Body>
    void forEachChunk(std::size_t count, std::size_t chunk, Body&& body) {
        using B = std::remove_reference_t<Body>;
        run(
            count, chunk == 0 ? 1 : chunk,
            [](void* b, std::size_t begin, std::size_t end) { (*static_cast<B*>(b))(begin, end); },
            const_cast<void*>(static_cast<const void*>(&body)));
    }

  private:
    static constexpr std::size_t kCacheLine = 64;
    using ChunkFn = void (*)(void* body, std::size_t begin, std::size_t end);

    void run(std::size_t count, std::size_t chunk, ChunkFn fn, void* body);
    void startThreads();
    static void runAlone(std::size_t count, std::size_t chunk, ChunkFn fn, void* body) noexcept;
    void workerLoop();
    bool waitForJob(std::uint32_t& seen);
    void sleepUntilJob(std::uint32_t seen);
    void wakeSleepers();
    void runChunks() noexcept;
    bool claim(std::uint64_t& claimed);

    const unsigned workers_;
    std::vector<std::thread> threads_;  ///< empty until the first job shared out
    bool started_ = false;              ///< threads asked for (with `asking_` held)
    std::mutex asking_;                 ///< held by the caller whose job the workers share
    // The job: written by its caller before the job is published, read by a thread only after
    // it claimed one of the job's chunks (which the caller waits for before the next job).
    ChunkFn fn_ = nullptr;
    void* body_ = nullptr;
    std::size_t count_ = 0, chunk_ = 1;
    // Each counter has a cache line of its own: the idle workers keep reading `generation_`, and
    // a claim or a finished chunk would otherwise take that line away from all of them.
    /// The job's number of chunks (high half) and its next chunk (low half): a thread claims a
    /// chunk by moving it on, which fails once every chunk is claimed.
    alignas(kCacheLine) std::atomic<std::uint64_t> next_{0};
    alignas(kCacheLine) std::atomic<std::uint32_t> done_{0};        ///< chunks of the job that have run
    alignas(kCacheLine) std::atomic<std::uint32_t> generation_{0};  ///< moves on with each job
    std::atomic<int> sleeping_{0};  ///< workers asleep, or about to be, on `wake_`
    std::mutex sleepMutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
};

}  // namespace engine
