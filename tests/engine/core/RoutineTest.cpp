// Timed routines: next-frame and game-second waits, stopped with their object.

#include <gtest/gtest.h>

#include "engine/core/World.h"

using engine::World;

namespace {

class Mover : public engine::Component {
  public:
    std::vector<uint64_t> steps;
    bool finished = false;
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
    EXPECT_EQ(mover->steps, (std::vector<uint64_t>{1}));
    world.stepFrames(3);
    EXPECT_EQ(mover->steps, (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_TRUE(mover->finished);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, WaitCountsGameTimeAndHoldsWhilePaused) {
    mover->startRoutine(mover->afterSeconds(0.3f));
    world.step();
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
    EXPECT_EQ(mover->steps.size(), 2u);
    EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(RoutineTest, DeactivatingAParentStopsRoutinesBelowIt) {
    engine::GameObject& parent = world.createObject("parent");
    mover->transform().setParent(&parent.transform());
    mover->startRoutine(mover->everyFrame(100));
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
        for (int i = 0; i < 200; ++i) load[i] = base + i;
        co_await engine::nextFrame();
        for (int v : load) sum += v;
    }
};

TEST_F(RoutineTest, AFinishedRoutinesFrameServesTheNextOneAndItsLocalsStayIntact) {
    auto& hauler = world.createObject("hauler").addComponent<Hauler>();
    hauler.startRoutine(hauler.carry(0));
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
    EXPECT_EQ(hauler.sum, (1 + 200) * 200 / 2 + (2 + 201) * 200 / 2);
    EXPECT_EQ(engine::RoutineFrames::spareBlocks(), sparesWhileRunning + 2);
}

}  // namespace
