#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::WorkerPool;

struct Sharing {
    unsigned workers;
    std::size_t count, chunk;
};

class WorkerPoolSharing : public ::testing::TestWithParam<Sharing> {};

// Every item of the job runs exactly once, in chunks that start on a multiple of the chunk size
// and are no longer than it, whatever the number of workers, items and chunk size.
TEST_P(WorkerPoolSharing, RunsEveryItemOnceInWholeChunks) {
    const Sharing s = GetParam();
    WorkerPool pool(s.workers);
    for (int job = 0; job < 50; ++job) {
        std::vector<std::atomic<int>> runs(s.count);
        std::atomic<bool> badChunk{false};
        pool.forEachChunk(s.count, s.chunk, [&](std::size_t begin, std::size_t end) {
            const std::size_t chunk = s.chunk == 0 ? 1 : s.chunk;
            if (begin % chunk != 0 || end <= begin || end - begin > chunk || end > s.count) badChunk = true;
            for (std::size_t i = begin; i < end; ++i) runs[i].fetch_add(1);
        });
        ASSERT_FALSE(badChunk) << "job " << job;
        for (std::size_t i = 0; i < s.count; ++i)
            ASSERT_EQ(runs[i].load(), 1) << "item " << i << ", job " << job;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkerPoolSharing,
                         ::testing::Values(Sharing{0, 100, 7}, Sharing{3, 0, 4}, Sharing{3, 1, 4},
                                           Sharing{3, 4, 4}, Sharing{3, 5, 4}, Sharing{3, 1000, 1},
                                           Sharing{3, 1000, 0}, Sharing{2, 999, 10}, Sharing{8, 64, 3}));

// A job asked for inside a chunk runs there, on that thread, and the outer job still ends whole.
TEST(WorkerPool, JobInsideAChunkRunsOnThatThread) {
    WorkerPool pool(3);
    std::vector<std::atomic<int>> runs(40 * 30);
    std::atomic<bool> innerMoved{false};
    pool.forEachChunk(40, 1, [&](std::size_t outer, std::size_t) {
        const auto thread = std::this_thread::get_id();
        pool.forEachChunk(30, 2, [&](std::size_t begin, std::size_t end) {
            if (std::this_thread::get_id() != thread) innerMoved = true;
            for (std::size_t i = begin; i < end; ++i) runs[outer * 30 + i].fetch_add(1);
        });
    });
    EXPECT_FALSE(innerMoved);
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << i;
}

// Two threads asking at once: one job is shared out, the other runs alone; both end whole.
TEST(WorkerPool, TwoAskersAtOnceBothEndWhole) {
    WorkerPool pool(3);
    auto ask = [&pool](std::vector<int>& sums) {
        for (int job = 0; job < 300; ++job) {
            std::vector<std::atomic<int>> runs(257);
            pool.forEachChunk(runs.size(), 8, [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) runs[i].fetch_add(1);
            });
            int sum = 0;
            for (auto& r : runs) sum += r.load();
            sums.push_back(sum);
        }
    };
    std::vector<int> first, second;
    std::thread other([&] { ask(second); });
    ask(first);
    other.join();
    EXPECT_EQ(first, std::vector<int>(300, 257));
    EXPECT_EQ(second, std::vector<int>(300, 257));
}

// Workers that went to sleep between jobs wake for the next one and take part in it: the first
// chunk waits (up to a generous limit) until the other has started on another thread, so the
// thread that took the first, a worker or the caller, cannot run both.
TEST(WorkerPool, SleepingWorkersWakeAndTakePart) {
    WorkerPool pool(2);
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long past the spinning
        const auto caller = std::this_thread::get_id();
        std::atomic<bool> elsewhere{false};
        std::set<std::thread::id> threads;
        std::mutex threadsMutex;
        pool.forEachChunk(2, 1, [&](std::size_t begin, std::size_t) {
            {
                std::lock_guard<std::mutex> lock(threadsMutex);
                threads.insert(std::this_thread::get_id());
            }
            if (std::this_thread::get_id() != caller) elsewhere = true;
            if (begin != 0) return;
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            auto bothStarted = [&] {
                std::lock_guard<std::mutex> lock(threadsMutex);
                return threads.size() == 2;
            };
            while (!bothStarted() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        });
        EXPECT_TRUE(elsewhere) << "round " << round;
        EXPECT_EQ(threads.size(), 2u) << "round " << round;
    }
}

// A chunk that throws ends the process, whether its job ran alone or was shared out: an
// exception leaving a shared job would leave other threads running chunks of a body that is
// gone, and their counts would spill into the next job. Here the asking thread's chunks throw
// while the other threads' chunks are still running.
TEST(WorkerPool, AChunkThatThrowsEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Job {
        unsigned workers;
        std::size_t count, chunk;
    };
    for (const Job job : {Job{0, 10, 1}, Job{3, 1, 1}, Job{3, 400, 1}}) {
        EXPECT_DEATH(
            {
                WorkerPool pool(job.workers);
                const auto caller = std::this_thread::get_id();
                pool.forEachChunk(job.count, job.chunk, [caller](std::size_t, std::size_t) {
                    if (std::this_thread::get_id() == caller) throw std::runtime_error("chunk failed");
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                });
            },
            "")
            << job.workers << " workers, " << job.count << " items";
    }
}

// A pool destroyed at once, before its threads may even have started, still stops them; so does
// one whose only job ran before they started.
TEST(WorkerPool, DestroyedBeforeItsThreadsStartedStillStops) {
    for (int round = 0; round < 200; ++round) {
        WorkerPool idle(3);
    }
    for (int round = 0; round < 200; ++round) {
        WorkerPool pool(3);
        std::atomic<int> runs{0};
        pool.forEachChunk(8, 1, [&](std::size_t, std::size_t) { runs.fetch_add(1); });
        ASSERT_EQ(runs.load(), 8);
    }
}

// The threads of this process, as the system counts them.
int threadsOfThisProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

// A pool costs no thread until a job is shared out: a process that never has one (a short run
// of a small scene) starts none; the first job shared out starts them all.
TEST(WorkerPool, StartsItsThreadsAtTheFirstJobSharedOut) {
    // A sanitizer starts a thread of its own at the process's first thread: let that happen first.
    std::thread([] {}).join();
    const int before = threadsOfThisProcess();
    ASSERT_GT(before, 0);
    WorkerPool pool(3);
    EXPECT_EQ(pool.workers(), 3u);
    EXPECT_EQ(threadsOfThisProcess(), before);
    std::atomic<int> runs{0};
    pool.forEachChunk(4, 4,
                      [&](std::size_t begin, std::size_t end) { runs += static_cast<int>(end - begin); });
    EXPECT_EQ(threadsOfThisProcess(), before) << "a job of one chunk runs alone";
    pool.forEachChunk(40, 4,
                      [&](std::size_t begin, std::size_t end) { runs += static_cast<int>(end - begin); });
    EXPECT_EQ(runs.load(), 44);
    EXPECT_EQ(threadsOfThisProcess(), before + 3);
}

// The shared pool runs jobs like any other, and leaves a core for the caller.
TEST(WorkerPool, SharedPoolRunsJobs) {
    WorkerPool& pool = WorkerPool::shared();
    EXPECT_EQ(&pool, &WorkerPool::shared());
    EXPECT_LE(pool.workers(), WorkerPool::kMaxSharedWorkers);
    EXPECT_LT(pool.workers(), std::max(2u, std::thread::hardware_concurrency()));
    std::vector<std::atomic<int>> runs(500);
    pool.forEachChunk(runs.size(), 16, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) runs[i].fetch_add(1);
    });
    for (auto& r : runs) ASSERT_EQ(r.load(), 1);
}

}  // namespace
