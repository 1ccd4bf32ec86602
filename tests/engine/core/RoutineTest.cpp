// Timed routines: next-frame and game-second waits, stopped with their object.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using engine::World;

namespace {

class Mover : public engine::Component {
  public:
    std::vector<uint64_t> steps;
    bool finished = false;
    // Notes the frame number on each pass and then waits, so the last wait needs one more frame
    // before finished is set. With n = 3 started in frame 1, it notes 1, 2 and 3 and finishes in
    // frame 4.
    engine::Routine everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back(world().time().frameCount);
            co_await engine::nextFrame();
        }
        finished = true;
    }
    engine::Routine afterSeconds(float s) {
        co_await engine::waitSeconds(s);
        steps.push_back(world().time().frameCount);
        finished = true;
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every frame counts as 0.1 seconds whatever the real time, which lets the tests state
        // waits as exact numbers of frames.
        world.time().fixedFrameTime = 0.1f;
        world.startAt(0);
        mover = &world.createObject("mover").addComponent<Mover>();
    }
    World world;
    Mover* mover = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    world.step();  // frame 1
    mover->startRoutine(mover->everyFrame(3));
    // No step has run since the start, so the first pass happened inside startRoutine, up to its
    // first wait.
    EXPECT_EQ(mover->steps, (std::vector<uint64_t>{1}));
    world.stepFrames(3);
    EXPECT_EQ(mover->steps, (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_TRUE(mover->finished);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, WaitCountsGameTimeAndHoldsWhilePaused) {
    mover->startRoutine(mover->afterSeconds(0.3f));
    world.step();
    // One frame has counted 0.1 seconds so far. The five frames at scale 0 add nothing, and frames
    // 7 and 8 bring the total to 0.3, hence the 8 noted below.
    world.time().timeScale = 0.f;
    world.stepFrames(5);
    EXPECT_FALSE(mover->finished);
    world.time().timeScale = 1.f;
    world.stepFrames(2);
    EXPECT_TRUE(mover->finished);
    EXPECT_EQ(mover->steps, (std::vector<uint64_t>{8}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    mover->startRoutine(mover->everyFrame(100));
    world.step();
    mover->gameObject().setActive(false);
    mover->gameObject().setActive(true);
    world.stepFrames(5);
    // One entry comes from the start and one from the single step. The five frames after
    // reactivation add none, so a stopped routine does not resume with its object.
    EXPECT_EQ(mover->steps.size(), 2u);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, DeactivatingAParentStopsRoutinesBelowIt) {
    engine::GameObject& parent = world.createObject("parent");
    mover->transform().setParent(&parent.transform());
    mover->startRoutine(mover->everyFrame(100));
    // Only the parent is switched off, and the routine count is read without a step between, so
    // the stop must reach the children within this call.
    parent.setActive(false);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
    mover->startRoutine(mover->everyFrame(100));
    world.destroy(mover->gameObject());
    world.stepFrames(3);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, ARoutineCanDeactivateItsOwnObject) {
    struct SelfStopper : engine::Component {
        int ran = 0;
        engine::Routine run() {
            for (;;) {
                ++ran;
                // The routine is still running when its object stops it, so its frame has to last
                // until the next wait, after which it is not resumed. The count is 1 at the start,
                // 2 in the first step, and stays there.
                if (ran == 2) gameObject().setActive(false);
                co_await engine::nextFrame();
            }
        }
    };
    auto& s = world.createObject("s").addComponent<SelfStopper>();
    s.startRoutine(s.run());
    world.stepFrames(4);
    EXPECT_EQ(s.ran, 2);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    mover->gameObject().setActive(false);
    // An id of 0 means refused. Calling everyFrame only creates the routine, and the empty list of
    // steps shows that none of its body ran.
    EXPECT_EQ(mover->startRoutine(mover->everyFrame(2)), 0u);
    EXPECT_TRUE(mover->steps.empty());
}

}  // namespace

namespace {

// A routine that keeps a large local across a wait, so its frame lands in a big size class.
class Hauler : public engine::Component {
  public:
    int sum = 0;
    engine::Routine carry(int base) {
        int load[200];
        // Filled before the wait and read after it, so the array has to live in the routine's
        // frame; a frame shared or overwritten meanwhile would change the sum.
        for (int i = 0; i < 200; ++i) load[i] = base + i;
        co_await engine::nextFrame();
        for (int v : load) sum += v;
    }
};

TEST_F(RoutineTest, AFinishedRoutinesFrameServesTheNextOneAndItsLocalsStayIntact) {
    auto& hauler = world.createObject("hauler").addComponent<Hauler>();
    hauler.startRoutine(hauler.carry(0));
    // Taken while the routine holds its block, so the count rises by one when the routine ends and
    // the block is kept.
    const size_t sparesWhileRunning = engine::RoutineFrames::spareBlocks();
    world.step();
    EXPECT_EQ(hauler.sum, 199 * 200 / 2);
    EXPECT_EQ(engine::RoutineFrames::spareBlocks(), sparesWhileRunning + 1);  // kept, not freed

    // The next routine of the same size takes the kept frame; two at once need a second one.
    hauler.sum = 0;
    hauler.startRoutine(hauler.carry(1));
    EXPECT_EQ(engine::RoutineFrames::spareBlocks(), sparesWhileRunning);
    hauler.startRoutine(hauler.carry(2));
    world.step();
    // The two bases differ, so each routine has its own sum: 1 to 200 gives 20100 and 2 to 201
    // gives 20300.
    EXPECT_EQ(hauler.sum, (1 + 200) * 200 / 2 + (2 + 201) * 200 / 2);
    EXPECT_EQ(engine::RoutineFrames::spareBlocks(), sparesWhileRunning + 2);
}

}  // namespace

namespace {

// Records when a routine's locals are destroyed: a stopped routine must run their destructors.
struct Departure {
    int* count;
    ~Departure() { ++*count; }
};

class Keeper : public engine::Component {
  public:
    int departed = 0;
    int* tally = &departed;  // where departures are counted (a test may outlive the keeper)
    // Starts at a value that fails the check, so a routine that never ran could not pass for an
    // aligned one.
    uintptr_t misalignment = 1;
    struct alignas(64) CacheLine {
        std::array<std::byte, 64> bytes;
    };
    engine::Routine holdAligned() {
        CacheLine line{};
        // The local lives in the routine's frame, so its address is a multiple of 64 only if the
        // frame itself was placed to allow it.
        misalignment = reinterpret_cast<uintptr_t>(&line) % 64;
        Departure d{tally};
        for (;;) co_await engine::nextFrame();
    }
    engine::Routine hold() {
        Departure d{tally};
        // The loop never ends by itself, so the counter above goes up only when the frame is
        // destroyed from outside.
        for (;;) co_await engine::nextFrame();
    }
    engine::Routine holdBig() {
        std::array<int, 4096> big{};  // 16 KiB: bigger than any kept size class
        big[0] = 1;
        Departure d{tally};
        for (;;) co_await engine::nextFrame();
    }
};

TEST_F(RoutineTest, FramesKeepTheAlignmentOfTheirLocalsFreshAndReused) {
    auto& keeper = world.createObject("keeper").addComponent<Keeper>();
    for (int round = 0; round < 3; ++round) {  // a fresh block first, then reused ones
        const engine::RoutineId id = keeper.startRoutine(keeper.holdAligned());
        EXPECT_EQ(keeper.misalignment, 0u) << "round " << round;
        // Gives the block back before the next round, which can then take the reused one.
        keeper.stopRoutine(id);
    }
}

TEST_F(RoutineTest, AStoppedRoutineDestroysItsLocalsAndGivesItsFrameBack) {
    auto& keeper = world.createObject("keeper").addComponent<Keeper>();
    const engine::RoutineId id = keeper.startRoutine(keeper.hold());
    world.stepFrames(2);
    const size_t spares = engine::RoutineFrames::spareBlocks();
    keeper.stopRoutine(id);
    // Read without a step after stopRoutine, so the locals must be destroyed within that call.
    EXPECT_EQ(keeper.departed, 1);
    EXPECT_EQ(engine::RoutineFrames::spareBlocks(), spares + 1);
}

TEST_F(RoutineTest, AFrameBiggerThanTheKeptSizesGoesBackToTheHeap) {
    auto& keeper = world.createObject("keeper").addComponent<Keeper>();
    // Counted before the start, unlike in the test above: a frame of this size neither takes a
    // kept block nor leaves one behind.
    const size_t spares = engine::RoutineFrames::spareBlocks();
    const engine::RoutineId id = keeper.startRoutine(keeper.holdBig());
    world.step();
    keeper.stopRoutine(id);
    EXPECT_EQ(keeper.departed, 1);
    EXPECT_EQ(engine::RoutineFrames::spareBlocks(), spares);
}

TEST_F(RoutineTest, ASceneLoadEndsTheRoutinesInFlightAndTheNextSceneReusesTheirFrames) {
    int departed = 0;
    Keeper* next = nullptr;
    auto build = [&](engine::World& w, std::string&) {
        next = &w.createObject("keeper").addComponent<Keeper>();
        // The first scene's keeper is destroyed with its scene, so its routines count into a local
        // that can still be read after the load.
        next->tally = &departed;
        return true;
    };
    world.scenes().set(1, "one", build);
    world.scenes().set(2, "two", build);
    world.loadScene(1);
    // The load is carried out during the step, so next is set only once it has run; the same holds
    // for the second load.
    world.step();
    for (int i = 0; i < 3; ++i) next->startRoutine(next->hold());
    world.step();
    world.loadScene(2);
    world.step();
    EXPECT_EQ(departed, 3);
    EXPECT_EQ(world.routines().size(), 0u);
    EXPECT_GE(engine::RoutineFrames::spareBlocks(), 3u);
    const size_t kept = engine::RoutineFrames::spareBlocks();
    // By now next is the second scene's keeper, and its three routines must draw on the frames
    // that the first scene's routines gave back.
    for (int i = 0; i < 3; ++i) next->startRoutine(next->hold());
    EXPECT_EQ(engine::RoutineFrames::spareBlocks(), kept - 3);
}

// A thread's kept frames go with the thread; a frame given back after that is freed at once.
TEST(RoutineFrames, AFrameGivenBackAfterTheThreadsStoreWentIsFreed) {
    // Starts at -1, so the 0 expected at the end can only have been written by the destructor on
    // the other thread.
    std::atomic<long> sparesAfterLateRelease{-1};
    std::thread([&] {
        struct LateRelease {
            std::atomic<long>* out;
            void* block = nullptr;
            ~LateRelease() {
                // Runs while the thread is exiting, when its store is already gone, so the block
                // has to be freed and the spare count must stay at 0.
                engine::RoutineFrames::release(block, 200);
                *out = static_cast<long>(engine::RoutineFrames::spareBlocks());
            }
        };
        // Constructed before the store is first used, so destroyed after it.
        thread_local LateRelease late{&sparesAfterLateRelease};
        late.block = engine::RoutineFrames::allocate(200);
    }).join();
    EXPECT_EQ(sparesAfterLateRelease.load(), 0);
}

}  // namespace

namespace {

// Kept and fresh blocks of every size class, and frames too big to keep, start on a cache line:
// the compiler lays out over-aligned locals from the frame's start.
TEST(RoutineFrames, EveryBlockStartsOnACacheLine) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{40}, std::size_t{64}, std::size_t{100},
                                   std::size_t{700}, std::size_t{4096}, std::size_t{5000}}) {
        void* first = engine::RoutineFrames::allocate(size);
        // Taken while the first block is still out, so it is a different one. Releasing the first
        // then offers it to the third request, and both a second and a reused block get checked.
        void* second = engine::RoutineFrames::allocate(size);
        engine::RoutineFrames::release(first, size);
        void* reused = engine::RoutineFrames::allocate(size);
        for (void* block : {second, reused}) EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u) << size;
        engine::RoutineFrames::release(second, size);
        engine::RoutineFrames::release(reused, size);
    }
}

}  // namespace

namespace {

// Out of memory, a routine is not started and the log says so; the next one starts as usual.
TEST_F(RoutineTest, ARoutineWhoseFrameCannotBeAllocatedIsRefusedClearly) {
    // Emptied first, so that an earlier message cannot satisfy the check on the log.
    engine::Log::clear();
    engine::RoutineFrames::failNextAllocations(1);
    EXPECT_EQ(mover->startRoutine(mover->everyFrame(2)), 0u);
    EXPECT_TRUE(mover->steps.empty());
    EXPECT_TRUE(engine::Log::contains("routine not started: no memory for its frame"));
    EXPECT_EQ(world.routines().size(), 0u);
    // The one requested failure is used up, so the same call now gets its frame and a nonzero id.
    EXPECT_NE(mover->startRoutine(mover->everyFrame(2)), 0u);
    world.stepFrames(2);
    EXPECT_TRUE(mover->finished);
}

}  // namespace
