// Destroying an object after a delay of game time.

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

class TimedDestroyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.startAt(0);
        world.time().fixedFrameTime = 0.1f;
        // Kept as a reference rather than a pointer, since the tests ask it whether the rock is
        // gone.
        rock = world.createObject("rock").ref();
        world.createObject("pebble", rock.get());
    }
    // Frames stepped until the rock is gone (0 when it outlived the limit).
    int framesUntilGone(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.step();
            // Checked after the step, so a result of 1 means the rock went at the end of the first
            // frame.
            if (!rock) return frame;
        }
        return 0;
    }
    engine::World world;
    engine::ObjectRef rock;
};

TEST_F(TimedDestroyTest, GoesAtTheEndOfTheFrameInWhichItsTimeIsDue) {
    world.destroy(*rock.get(), 0.5f);
    // At 0.1 seconds a frame, a delay of 0.5 falls due in the fifth.
    EXPECT_EQ(framesUntilGone(20), 5);
    EXPECT_EQ(world.findObject("pebble"), nullptr) << "its children go with it";
}

TEST_F(TimedDestroyTest, ZeroOrLessDestroysAtTheEndOfThisFrame) {
    world.destroy(*rock.get(), 0.f);
    EXPECT_EQ(framesUntilGone(5), 1);
}

TEST_F(TimedDestroyTest, APauseHoldsTheCount) {
    world.destroy(*rock.get(), 0.3f);
    world.step();
    world.time().timeScale = 0.f;
    world.stepFrames(50);
    EXPECT_TRUE(rock) << "no game time passed";
    world.time().timeScale = 1.f;
    // One frame counted before the pause, which leaves 0.2 of the 0.3 seconds, or two frames.
    EXPECT_EQ(framesUntilGone(10), 2);
}

TEST_F(TimedDestroyTest, AnObjectDestroyedEarlierOrUnloadedWithItsSceneIsLetGo) {
    world.destroy(*rock.get(), 1.f);
    // The plain destroy wins over the delay of one second still pending, so the rock goes in the
    // first frame.
    world.destroy(*rock.get());
    EXPECT_EQ(framesUntilGone(2), 1);
    engine::ObjectRef other = world.createObject("other").ref();
    world.destroy(*other.get(), 0.2f);
    world.loadScene(0);
    world.step();
    engine::ObjectRef fresh = world.createObject("fresh").ref();
    // Five frames make 0.5 seconds, well past the 0.2 of the unloaded object, so a wait left over
    // from the old scene would have fallen due by now.
    world.stepFrames(5);
    EXPECT_TRUE(fresh) << "the wait of the unloaded scene touched nothing of the new one";
}

}  // namespace
