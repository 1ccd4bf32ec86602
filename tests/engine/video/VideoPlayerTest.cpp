// Video players: time in game time, one end event per end, start on activation.

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"

using namespace engine;

namespace {

// Listens for the end of a video through an operation bound by name, and counts the calls so that
// a repeated event shows.
class EndCounter : public Component {
    NW_COMPONENT(EndCounter)
  public:
    int ends = 0;
    void OnVideoEnd() { ++ends; }
};

// The fixture looks the operation up under this exact name, so the two strings must stay the same.
NW_REGISTER(EndCounter) {
    type.operation("OnVideoEnd", &EndCounter::OnVideoEnd);
}

class VideoPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With frames of 0.1 s and a clip of 1 s, ten frames reach the end; the frame counts in
        // the tests rest on this.
        world.time().fixedFrameTime = 0.1f;
        world.addSystem<VideoSystem>();
        // Switched off so that a test decides when playing starts.
        player.playOnAwake = false;
        player.clip = std::make_shared<VideoClip>();
        player.clip->length = 1.f;
        Binding b;
        b.target = &counter;
        b.operation = EndCounter::staticType().operation("OnVideoEnd");
        player.loopPointReached.push_back(b);
    }
    World world;
    GameObject& screen = world.createObject("screen");
    VideoPlayer& player = screen.addComponent<VideoPlayer>();
    EndCounter& counter = world.createObject("listener").addComponent<EndCounter>();
};

// Twenty-five frames run well past the end at frame ten, so a second event would be counted. The
// bound operation and the added handler must each be called once.
TEST_F(VideoPlayerTest, EndEventFiresOnceAndThePlayerStops) {
    std::vector<VideoPlayer*> seen;
    player.addEndHandler(counter, [&](VideoPlayer& vp) { seen.push_back(&vp); });
    player.play();
    world.stepFrames(5);
    EXPECT_NEAR(player.time(), 0.5, 1e-6);
    EXPECT_TRUE(player.isPlaying());
    world.stepFrames(20);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(seen, (std::vector<VideoPlayer*>{&player}));
}

TEST_F(VideoPlayerTest, PauseOfGameTimeHoldsTheVideo) {
    player.play();
    world.stepFrames(3);
    world.time().timeScale = 0.f;
    // Thirty frames at normal speed would be 3 s, far past the end, yet the time must stay at 0.3.
    world.stepFrames(30);
    EXPECT_NEAR(player.time(), 0.3, 1e-6);
    EXPECT_EQ(counter.ends, 0);
}

TEST_F(VideoPlayerTest, StartsWhenItsObjectBecomesActive) {
    screen.setActive(false);
    player.playOnAwake = true;
    EXPECT_FALSE(player.isPlaying());
    screen.setActive(true);
    // Checked before any step: activation itself must start the player.
    EXPECT_TRUE(player.isPlaying());
    world.stepFrames(12);
    EXPECT_EQ(counter.ends, 1);
}

TEST_F(VideoPlayerTest, HandlerOfADestroyedOwnerIsDropped) {
    GameObject& owner = world.createObject("owner");
    int calls = 0;
    player.addEndHandler(owner.addComponent<EndCounter>(), [&](VideoPlayer&) { ++calls; });
    world.destroy(owner);
    world.step();
    player.play();
    world.stepFrames(12);
    EXPECT_EQ(calls, 0);
    // The bound listener still hears the end, so only the destroyed owner's handler was dropped.
    EXPECT_EQ(counter.ends, 1);
}

// Twenty-five frames are 2.5 s: ends at 1 s and 2 s, then half a second into the third pass.
TEST_F(VideoPlayerTest, LoopingVideoFiresAtEveryEnd) {
    player.isLooping = true;
    player.play();
    world.stepFrames(25);
    EXPECT_EQ(counter.ends, 2);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.5, 1e-5);
}

}  // namespace
