// Animation states: events at their times, in order, once each; restarts; pause; motion.

#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

// Records the events it receives with the game time.
class EventSink : public Component {
    // Makes the sink a component type of the engine, so the operations registered for it below can
    // be called by name from animation events.
    NW_COMPONENT(EventSink)
  public:
    // One entry for each call in the order received, as operation, argument and frame, for example
    // "B7@6" for B(7) in frame 6.
    std::vector<std::string> calls;
    void A() { calls.push_back("A@" + stamp()); }
    void B(int n) { calls.push_back("B" + std::to_string(n) + "@" + stamp()); }
    // The float is written as tenths cut to a whole number, so 2.5 gives "C25" and the text needs
    // no decimals.
    void C(float f) { calls.push_back("C" + std::to_string(static_cast<int>(f * 10)) + "@" + stamp()); }
    // Plays a state from inside an event, while the animator is still advancing the state that
    // fired it. The call is logged first, so it comes before anything the new state fires.
    void PlayOther() {
        calls.push_back("PlayOther@" + stamp());
        gameObject().getComponent<Animator>()->play("Other");
    }

  private:
    // Stamps with the frame count, not the time, so expectations stay exact. The count is already
    // 1 while the first step runs, and it goes on counting while the time scale is 0.
    std::string stamp() const { return std::to_string(world().time().frameCount); }
};

// Events name their operation by these strings. A name that is not registered here, such as
// "Nobody" below, finds no receiver.
NW_REGISTER(EventSink) {
    type.operation("A", &EventSink::A);
    type.operation("B", &EventSink::B);
    type.operation("C", &EventSink::C);
    type.operation("PlayOther", &EventSink::PlayOther);
}

// One animator and one sink share an object, so the animator's events reach the sink without any
// receivers being listed. The members are built in the order they are declared, which the
// references need: the world first, then the object, then its components.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is shared by the whole process, so a message left by an earlier test could
        // satisfy a Log::contains check here.
        Log::clear();
        world.time().fixedFrameTime = 0.1f;
        world.addSystem<AnimationSystem>();
    }
    World world;
    // The tests of logged messages expect this object name in their text.
    GameObject& object = world.createObject("Paneltrans");
    Animator& animator = object.addComponent<Animator>();
    EventSink& sink = object.addComponent<EventSink>();
};

TEST_F(AnimatorTest, EventsFireOnceEachAtTheirTimesInOrder) {
    // Listed out of order: they fire by time. Frames are 0.1 s; frame n ends at n * 0.1 s.
    animator.addState("Transition", 1.f)
        .addEvent(0.55f, "B", 7)
        .addEvent(0.f, "A")
        .addEvent(0.95f, "C", 0, 2.5f);
    animator.play("Transition");
    world.stepFrames(15);
    // 0.55 s lies between the ends of frames 5 (0.5 s) and 6 (0.6 s), so B fires in frame 6;
    // likewise 0.95 s falls in frame 10. The five frames run after the end would show an event
    // firing twice.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"A@1", "B7@6", "C25@10"}));
    EXPECT_FALSE(animator.isPlaying());
}

// At 60 frames a second the sum of the frame times rounds a little below whole seconds; a
// state's events and its end are still due in the frame a delayed call of that time runs.
TEST_F(AnimatorTest, EventsAndTheEndAreDueInTheirFrameAtSixtyFramesASecond) {
    world.time().fixedFrameTime = 1.f / 60.f;
    animator.addState("FadingOpen", 4.f).addEvent(1.f, "A").addEvent(1.5f, "B", 2).addEvent(4.f, "C");
    animator.play("FadingOpen");
    world.stepFrames(240);
    // C sits exactly at the state's length and must still fire, in frame 240 (4 s * 60), the same
    // frame in which the state stops. Its float was not given and arrives as 0.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"A@60", "B2@90", "C0@240"}));
    EXPECT_FALSE(animator.isPlaying());
}

TEST_F(AnimatorTest, PlayRestartsTheStateAndItsEvents) {
    animator.addState("Transition", 1.f).addEvent(0.25f, "A");
    animator.play("Transition");
    world.stepFrames(5);
    ASSERT_EQ(sink.calls.size(), 1u);
    animator.play("Transition");
    // The time goes back to zero within play() itself, before any frame is run.
    EXPECT_EQ(animator.stateTime(), 0.f);
    world.stepFrames(5);
    // 0.25 s is passed in the third frame of each run: frame 3, then frame 5 + 3 = 8 after the
    // restart.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"A@3", "A@8"}));
}

TEST_F(AnimatorTest, PauseHoldsStatesAndTheirEvents) {
    animator.addState("Transition", 1.f).addEvent(0.45f, "A");
    animator.play("Transition");
    world.stepFrames(2);
    world.time().timeScale = 0.f;
    world.stepFrames(20);
    EXPECT_TRUE(sink.calls.empty());
    // The two frames before the pause gave 0.2 s, and the twenty paused ones added nothing.
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.2f);
    world.time().timeScale = 1.f;
    world.stepFrames(3);
    // Frames are counted through the pause, so 22 have gone by. From 0.2 s the event at 0.45 s is
    // passed on the third further frame, at 0.5 s, which is frame 25.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"A@25"}));
}

TEST_F(AnimatorTest, EventThatPlaysAnotherStateEndsTheOldOne) {
    // Both events are due at the same moment and fire in the order they were added. PlayOther
    // replaces the state first, so the A behind it must be dropped.
    animator.addState("First", 1.f).addEvent(0.1f, "PlayOther").addEvent(0.1f, "A");
    animator.addState("Other", 1.f).addEvent(0.f, "B", 1);
    animator.play("First");
    world.stepFrames(3);
    // B is due at time 0 of the new state, but fires in the next frame, not in the rest of the one
    // that started it.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"PlayOther@1", "B1@2"}));
    EXPECT_EQ(animator.currentState(), "Other");
}

TEST_F(AnimatorTest, LoopingStateFiresEachRun) {
    auto& s = animator.addState("Idle", 0.5f);
    s.loop = true;
    s.addEvent(0.25f, "A");
    animator.play("Idle");
    world.stepFrames(10);  // one second: two runs
    // The second run starts at 0.5 s, so its event is due at 0.75 s and fires in frame 8.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"A@3", "A@8"}));
    EXPECT_TRUE(animator.isPlaying());
}

// A looping state far shorter than a frame (a flicker under a long frame) keeps looping: the
// runs past the per-step limit are skipped, not the rest of the animation.
TEST_F(AnimatorTest, LoopingStateShorterThanAFrameKeepsLooping) {
    auto& s = animator.addState("Flicker", 0.004f);
    s.loop = true;
    s.addEvent(0.f, "A");
    animator.play("Flicker");
    world.stepFrames(3);  // 25 runs a frame
    EXPECT_TRUE(animator.isPlaying());
    EXPECT_EQ(animator.currentState(), "Flicker");
    // The time is kept within one run even when runs were skipped.
    EXPECT_LT(animator.stateTime(), 0.004f);
    // Only the calls of the next frame count; those from the first three would hide a loop that
    // had gone silent.
    sink.calls.clear();
    world.step();
    EXPECT_FALSE(sink.calls.empty()) << "the looping state stopped firing";
}

TEST_F(AnimatorTest, UnknownStateOrReceiverIsLoggedAndNothingBreaks) {
    // An unknown state is refused with false and a log line.
    EXPECT_FALSE(animator.play("Missing"));
    EXPECT_TRUE(Log::contains("Animator on Paneltrans has no state Missing"));
    animator.addState("S", 0.2f).addEvent(0.f, "Nobody");
    animator.play("S");
    world.stepFrames(3);
    EXPECT_TRUE(Log::contains("animation event Nobody has no receiver on Paneltrans"));
}

TEST_F(AnimatorTest, EventsReachReceiversAndMotionMovesTurnsAndFades) {
    GameObject& director = world.createObject("director");
    EventSink& other = director.addComponent<EventSink>();
    // With the object's own sink gone, only the listed receiver can take the event. The step lets
    // the removal take effect and uses up frame 1, which is why A comes at frame 6 and not 5.
    world.destroy(sink);
    world.step();
    animator.receivers.push_back(director.ref());
    // The image sits on a child, so the fade has to reach graphics below the animated object.
    Image& image = world.createObject("child", &object).addComponent<Image>();
    auto& s = animator.addState("Equip", 1.f);
    s.addEvent(0.5f, "A");
    s.moves = true;
    s.toPosition = {0.f, 2.f, 0.f};
    s.turns = true;
    s.toRotation = {0.f, 90.f, 0.f};
    s.fades = true;
    s.toAlpha = 0.f;
    animator.play("Equip");
    world.stepFrames(5);
    // Five frames of 0.1 s are half of the state, so each motion is halfway: 1 of 2 units up, 45
    // of 90 degrees, alpha 0.5.
    EXPECT_NEAR(object.transform().localPosition().y, 1.f, 1e-4f);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 45.f, 1e-3f);
    EXPECT_NEAR(image.drawnColor().a, 0.5f, 1e-4f);
    EXPECT_EQ(other.calls, (std::vector<std::string>{"A@6"}));
    // Runs past the end: the object must stay in the final pose once the state is over.
    world.stepFrames(10);
    EXPECT_NEAR(object.transform().localPosition().y, 2.f, 1e-4f);
    EXPECT_NEAR(image.drawnColor().a, 0.f, 1e-4f);
}

// A fade scales each graphic's own alpha: a half-transparent button stays half-transparent
// once the panel has faded in, and the authored colours are never touched.
TEST_F(AnimatorTest, FadeMultipliesEachGraphicsOwnAlpha) {
    Image& button = world.createObject("button", &object).addComponent<Image>();
    button.color = {0.07f, 0.07f, 0.09f, 0.72f};
    // The label is on the animated object itself and the button on a child; one fade must scale
    // both.
    Label& title = object.addComponent<Label>();
    title.color.a = 0.5f;
    struct Case {
        float from, to;
        // Expected drawn alpha of the button, its own 0.72 times the fade. From 0.4 to 1 the fade
        // is 0.7 halfway, which gives 0.504.
        float buttonHalfway, buttonAtEnd;
    };
    for (const Case c :
         {Case{0.f, 1.f, 0.36f, 0.72f}, Case{1.f, 0.f, 0.36f, 0.f}, Case{0.4f, 1.f, 0.504f, 0.72f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // Both alphas go into the name, so each case adds and plays a state of its own on the
        // shared animator.
        auto& s = animator.addState("Fade" + std::to_string(c.from) + std::to_string(c.to), 1.f);
        s.fades = true;
        s.fromAlpha = c.from;
        s.toAlpha = c.to;
        animator.play(s.stateName());
        world.stepFrames(5);
        EXPECT_NEAR(button.drawnColor().a, c.buttonHalfway, 1e-4f);
        // Dividing by the button's 0.72 gives back the fade, which then scales the title's own
        // 0.5: 0.504 / 0.72 * 0.5 = 0.35.
        EXPECT_NEAR(title.drawnColor().a, c.buttonHalfway / 0.72f * 0.5f, 1e-4f);
        // Eleven frames in all, one past the end, so the final alpha is checked as it is held
        // after the state has finished.
        world.stepFrames(6);
        EXPECT_FLOAT_EQ(button.drawnColor().a, c.buttonAtEnd);
        EXPECT_FLOAT_EQ(title.drawnColor().a, c.buttonAtEnd / 0.72f * 0.5f);
        EXPECT_FLOAT_EQ(button.color.a, 0.72f);
        EXPECT_FLOAT_EQ(button.drawnColor().r, 0.07f);
        EXPECT_FLOAT_EQ(title.color.a, 0.5f);
    }
}

// Fades of nested panels multiply, as do groups set in the scene.
TEST_F(AnimatorTest, NestedFadesMultiply) {
    GameObject& inner = world.createObject("inner", &object);
    Animator& innerAnimator = inner.addComponent<Animator>();
    Image& image = world.createObject("image", &inner).addComponent<Image>();
    image.color.a = 0.8f;
    for (auto [a, alpha] : {std::pair{&animator, 0.5f}, std::pair{&innerAnimator, 0.25f}}) {
        auto& s = a->addState("Fade", 0.2f);
        s.fades = true;
        // Equal ends make the fade constant, so the product does not depend on the moment it is
        // looked at. The states last two frames and their alpha must still hold in the third.
        s.fromAlpha = s.toAlpha = alpha;
        a->play("Fade");
    }
    world.stepFrames(3);
    // The image's own alpha and both panels' fades multiply to 0.1.
    EXPECT_FLOAT_EQ(image.drawnColor().a, 0.8f * 0.5f * 0.25f);
}

TEST_F(AnimatorTest, DefaultStatePlaysWhenFirstEnabled) {
    GameObject& later = world.createObject("later");
    // The object is switched off before the animator is added, so the state and defaultState can
    // be set before the animator is first enabled.
    later.setActive(false);
    Animator& a = later.addComponent<Animator>();
    a.addState("FadingOpen", 1.f);
    a.defaultState = "FadingOpen";
    EXPECT_EQ(a.currentState(), "");
    later.setActive(true);
    // Activation alone starts the state; no frame is stepped in between.
    EXPECT_EQ(a.currentState(), "FadingOpen");
}

}  // namespace
