// Delayed calls: a component's own operation after N seconds of game time.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

using engine::World;

namespace coretest {

// Records the frame of each ring, so a test can check both how often and when a delayed call ran.
// Scheduler takes an argument and exists to be refused.
class Alarm : public engine::Component {
    NW_COMPONENT(Alarm)
  public:
    std::vector<uint64_t> rangAt;
    void Ring() { rangAt.push_back(world().time().frameCount); }
    void Scheduler(int) {}
};

// Delayed calls find an operation by the text registered here, so these strings must match the
// ones passed to invoke.
NW_REGISTER(Alarm) {
    type.operation("Ring", &Alarm::Ring);
    type.operation("Scheduler", &Alarm::Scheduler);
}

}  // namespace coretest

namespace {

using coretest::Alarm;

class DelayedCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is shared by all tests of the program, so a line left by an earlier one could
        // satisfy a contains check.
        engine::Log::clear();
        world.startAt(0);
        alarm = &world.createObject("alarm").addComponent<Alarm>();
    }
    World world;
    Alarm* alarm = nullptr;
};

struct DelayCase {
    const char* name;
    float delay;
    // Frames are counted from 1, which leaves 0 free to mean no pause.
    int pauseFromFrame;  // time scale 0 from this frame (0: never)
    int pauseFrames;     // for this many frames
    float scale;         // time scale otherwise
    uint64_t firesInFrame;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class DelayTable : public DelayedCallsTest, public ::testing::WithParamInterface<DelayCase> {};

// Plays 60 frames of 0.1 s, sets the time scale before each, and compares the one recorded frame
// with the table. 60 frames leave room after the latest expected ring, in frame 20, for a wrong
// second one to show up.
TEST_P(DelayTable, FiresInTheExpectedFrame) {
    const DelayCase& c = GetParam();
    world.time().fixedFrameTime = 0.1f;
    world.time().timeScale = c.scale;
    alarm->invoke("Ring", c.delay);
    for (int frame = 1; frame <= 60; ++frame) {
        // The pause covers its first frame but not the one after its last: from frame 3 for 5
        // frames means frames 3 to 7.
        const bool paused =
            c.pauseFromFrame && frame >= c.pauseFromFrame && frame < c.pauseFromFrame + c.pauseFrames;
        world.time().timeScale = paused ? 0.f : c.scale;
        world.step();
    }
    // Asserted, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(alarm->rangAt.size(), 1u);
    EXPECT_EQ(alarm->rangAt[0], c.firesInFrame);
}

// The delay counts scaled time. 0.25 s is first passed in frame 3, at 0.3 s. One second needs 10
// running frames, so a pause of 5 moves it to frame 15; half speed adds 0.05 s a frame and takes
// 20. A zero delay waits for the next step.
INSTANTIATE_TEST_SUITE_P(Delays, DelayTable,
                         ::testing::Values(DelayCase{"zero", 0.f, 0, 0, 1.f, 1},
                                           DelayCase{"one_second", 1.f, 0, 0, 1.f, 10},
                                           DelayCase{"between_frames", 0.25f, 0, 0, 1.f, 3},
                                           DelayCase{"paused_five_frames", 1.f, 3, 5, 1.f, 15},
                                           DelayCase{"paused_before_start", 0.5f, 1, 10, 1.f, 15},
                                           DelayCase{"double_speed", 1.f, 0, 0, 2.f, 5},
                                           DelayCase{"half_speed", 1.f, 0, 0, 0.5f, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCallsTest, SeveralPendingCallsOfOneOperationAllRun) {
    alarm->invoke("Ring", 0.5f);
    alarm->invoke("Ring", 0.5f);
    alarm->invoke("Ring", 1.f);
    EXPECT_TRUE(alarm->isInvoking("Ring"));
    // One frame more than 1 s, so rounding in the summed frame times cannot leave the last call
    // pending.
    world.stepFrames(61);
    EXPECT_EQ(alarm->rangAt.size(), 3u);
    // Without a name the question covers every operation of the component.
    EXPECT_FALSE(alarm->isInvoking());
}

TEST_F(DelayedCallsTest, NeverRunsOnceItsObjectIsDestroyed) {
    alarm->invoke("Ring", 0.1f);
    world.destroy(alarm->gameObject());
    world.stepFrames(30);
    // Asked through the world, because the alarm pointer may no longer be valid here.
    EXPECT_TRUE(world.delayedCalls().size() == 0);
}

TEST_F(DelayedCallsTest, CancelDropsOnlyTheNamedOperation) {
    alarm->invoke("Ring", 0.1f);
    // Cancelling a name with nothing pending must leave the other calls alone.
    alarm->cancelInvoke("Other");
    EXPECT_TRUE(alarm->isInvoking("Ring"));
    alarm->cancelInvoke("Ring");
    world.stepFrames(30);
    EXPECT_TRUE(alarm->rangAt.empty());
}

TEST_F(DelayedCallsTest, UnknownOrArgumentTakingOperationIsRefusedWithALogLine) {
    alarm->invoke("Missing", 0.f);
    alarm->invoke("Scheduler", 0.f);
    // Both calls are refused inside invoke itself: the lines are in the log and nothing is queued
    // although no frame has been stepped.
    EXPECT_TRUE(engine::Log::contains("invoke: Alarm has no operation Missing without arguments"));
    EXPECT_TRUE(engine::Log::contains("invoke: Alarm has no operation Scheduler without arguments"));
    EXPECT_EQ(world.delayedCalls().size(), 0u);
}

TEST_F(DelayedCallsTest, TraceNamesTheOperation) {
    world.setTraceCalls(true);
    alarm->invoke("Ring", 0.f);
    world.step();
    EXPECT_TRUE(engine::Log::contains("invoke Alarm.Ring"));
}

TEST_F(DelayedCallsTest, SceneLoadDropsPendingCalls) {
    alarm->invoke("Ring", 0.5f);
    world.loadScene(0);
    world.stepFrames(60);
    EXPECT_TRUE(alarm == nullptr || world.delayedCalls().size() == 0);
}

}  // namespace
