// Small staging pieces: the opening fade with its quit key, the opening trigger, the scene's
// cursor and the conversation's calling sign.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/AwakingCurser.h"
#include "game/flow/Endconvo.h"
#include "game/flow/OnTrigger.h"
#include "game/flow/Opendingfade.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::CursorLockMode;
using engine::Vec3;
using engine::World;

// Checks four small components by letting a scene run for a counted number of frames, sixty to a
// second, and reading the animator, sound, cursor or active flag before and after the moment of
// interest. Each fixture builds its scene in a builder and keeps raw pointers to the components it
// will inspect. Where a component acts at creation, the scene starts from the opposite state, so
// that an unchanged value cannot pass for a correct one. Times are chosen a little before and
// after an event instead of exactly on it.
constexpr int kFramesPerSecond = 60;

// The clip has a length but is given no samples; the length is what lets a source count as playing
// and later come to an end.
std::shared_ptr<engine::AudioClip> clipOf(float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "clip";
    clip->length = seconds;
    return clip;
}

// The opening of a new game: a button calls Go, and the "FadingOpen" animation calls Proceed
// one second in and fadeout at its end.
class OpeningFadeTest : public gametest::GameWorld {
  protected:
    void SetUp() override {
        // The base class goes first, because the scene below is registered in the world it
        // prepares.
        GameWorld::SetUp();
        scene(1, [this](World& w) {
            // The returned systems are not kept; the calls are there so that the world has them
            // when frames run and animation and sound have to move on.
            engine::AnimationSystem::of(w);
            engine::AudioSystem::of(w);
            input = &engine::Input::of(w);
            auto& o = w.createObject("fade");
            rawl = &w.createObject("rawl").addComponent<engine::AudioSource>();
            rawl->clip = clipOf(2.f);
            anims = &o.addComponent<engine::Animator>();
            // The event names must match what the fade component answers to. The sound starts at
            // second 1 and its clip lasts 2 seconds, so it spans the rest of the fade up to the
            // event at second 3.
            anims->addState("FadingOpen", 3.f).addEvent(1.f, "Proceed").addEvent(3.f, "fadeout");
            fade = &o.addComponent<game::Opendingfade>();
            fade->rawl = rawl;
            fade->anims = anims;
        });
        start(1);
    }
    engine::Input* input = nullptr;
    engine::AudioSource* rawl = nullptr;
    engine::Animator* anims = nullptr;
    game::Opendingfade* fade = nullptr;
};

TEST_F(OpeningFadeTest, GoPlaysTheFadeAndTakesTheCursor) {
    world.step();
    // ASSERT, because with a cursor already locked or hidden the checks after Go would prove
    // nothing.
    ASSERT_EQ(input->cursorLockState, CursorLockMode::None);
    ASSERT_TRUE(input->cursorVisible);
    EXPECT_EQ(anims->currentState(), "") << "nothing plays before the button";

    fade->Go();
    EXPECT_EQ(anims->currentState(), "FadingOpen");
    EXPECT_EQ(input->cursorLockState, CursorLockMode::Locked);
    EXPECT_FALSE(input->cursorVisible);
}

TEST_F(OpeningFadeTest, FadeEventsPlayTheSoundThenLeaveForThePrologue) {
    fade->Go();
    // Multiplied before dividing, since 9 / 10 alone is 0 in integers: 60 * 9 / 10 = 54 frames, or
    // 0.9 s, just before the event at 1 s. The next 12 frames reach 66, or 1.1 s, and the last 120
    // reach 186, or 3.1 s, just past the end of the fade.
    world.stepFrames(kFramesPerSecond * 9 / 10);
    EXPECT_EQ(rawl->playCount(), 0);
    world.stepFrames(kFramesPerSecond / 5);
    EXPECT_EQ(rawl->playCount(), 1) << "Proceed plays rawl";
    EXPECT_TRUE(rawl->isPlaying());
    EXPECT_TRUE(loads.empty());
    world.stepFrames(kFramesPerSecond * 2);
    // Compares the whole list, so a second load or one of another scene would fail as well.
    EXPECT_EQ(loads, std::vector<int>{11}) << "fadeout loads the prologue once";
}

TEST_F(OpeningFadeTest, OnlyTheEscapeKeyQuits) {
    // Another key and a tap come first, with three frames to take effect, so that quitting on just
    // any input would be caught.
    input->keyTap("space");
    input->tap({100.f, 100.f});
    world.stepFrames(3);
    EXPECT_FALSE(world.quitRequested());
    input->keyTap("escape");
    world.step();
    EXPECT_TRUE(world.quitRequested());
}

// A trigger volume on the way in; visitors are character capsules put inside it.
class OpeningTriggerTest : public gametest::GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        // Added once for the world and not in the builder, which runs again for each visitor of
        // the test.
        world.addSystem<engine::PhysicsWorld>();
    }
    void startWithVisitor(const std::string& tag) {
        scene(11, [this, tag](World& w) {
            engine::AnimationSystem::of(w);
            auto& zone = w.createObject("entrance");
            // With the size below the box reaches from 4 to 6 in z and from 0 to 2 in y. The
            // visitor starts at z = 0, well outside, and its capsule is centred 1 above its feet,
            // so at z = 5 it is inside.
            zone.transform().setPosition({0.f, 1.f, 5.f});
            auto& box = zone.addComponent<engine::BoxCollider>();
            box.size = Vec3(3.f, 2.f, 2.f);
            // As a trigger the box reports who is inside it instead of blocking the way.
            box.isTrigger = true;
            animator = &w.createObject("door").addComponent<engine::Animator>();
            animator->addState("Opening ent", 2.f);
            zone.addComponent<game::OnTrigger>().animator = animator;
            visitor = &w.createObject("visitor");
            visitor->setTag(tag);
            visitor->transform().setPosition({0.f, 0.1f, 0.f});
            visitor->addComponent<engine::CharacterController>().center = Vec3(0.f, 1.f, 0.f);
        });
        start(11);
    }
    engine::Animator* animator = nullptr;
    engine::GameObject* visitor = nullptr;
};

TEST_F(OpeningTriggerTest, OnlyThePlayerWalkingInPlaysTheOpening) {
    // The tag must match exactly: "player" in lower case counts as little as "Enemy" or no tag.
    for (const auto& [tag, plays] : {std::pair{"Player", true}, std::pair{"Enemy", false},
                                     std::pair{"Untagged", false}, std::pair{"player", false}}) {
        SCOPED_TRACE(tag);
        startWithVisitor(tag);
        // Frames outside come first, to show that neither the start of the scene nor a visitor at
        // a distance plays anything.
        world.stepFrames(5);
        EXPECT_EQ(animator->currentState(), "") << "outside the trigger";
        // The visitor is set down inside instead of being walked in; the five frames give physics
        // time to report the overlap.
        visitor->transform().setPosition({0.f, 0.1f, 5.f});
        world.stepFrames(5);
        EXPECT_EQ(animator->currentState(), plays ? "Opening ent" : "");
    }
}

class AwakingCurserTest : public gametest::GameWorld {};

// The component applies cursershown twice: once when the scene starts, and again when Trigering is
// called. Shown means unlocked and visible, hidden means locked and invisible.
TEST_F(AwakingCurserTest, CursorFollowsCursershownAtCreationAndOnTrigering) {
    struct Row {
        bool cursershown;
        CursorLockMode lock;
        bool visible;
    };
    // Taken once for both rows: the scenes change, but the world and its input stay the same.
    engine::Input& input = engine::Input::of(world);
    for (const Row& row :
         {Row{false, CursorLockMode::Locked, false}, Row{true, CursorLockMode::None, true}}) {
        SCOPED_TRACE(row.cursershown);
        // The opposite of what the row asks, so that creation has to change both.
        input.cursorLockState = row.cursershown ? CursorLockMode::Locked : CursorLockMode::None;
        input.cursorVisible = !row.cursershown;
        game::AwakingCurser* cursor = nullptr;
        scene(4, [&](World& w) {
            cursor = &w.createObject("cursor").addComponent<game::AwakingCurser>();
            cursor->cursershown = row.cursershown;
        });
        world.startAt(4);
        EXPECT_EQ(input.cursorLockState, row.lock);
        EXPECT_EQ(input.cursorVisible, row.visible);

        // The flag is flipped after creation, so Trigering has to read it anew; no frame is
        // stepped, so it must act within the call.
        cursor->cursershown = !row.cursershown;
        cursor->Trigering();
        EXPECT_EQ(input.cursorLockState, row.cursershown ? CursorLockMode::Locked : CursorLockMode::None);
        EXPECT_EQ(input.cursorVisible, !row.cursershown);
    }
}

class EndconvoTest : public gametest::GameWorld {
  protected:
    void startConversation(bool playing) {
        scene(8, [this, playing](World& w) {
            engine::AudioSystem::of(w);
            auto& o = w.createObject("convo");
            audio = &o.addComponent<engine::AudioSource>();
            audio->clip = clipOf(1.f);
            // Decides the case: true has the conversation running from the start, false leaves the
            // source silent.
            audio->playOnAwake = playing;
            calling = w.createObject("calling").ref();
            // Hidden by hand, so finding it active after the start shows that the component turned
            // it on.
            calling->setActive(false);
            o.addComponent<game::Endconvo>().audioSource = audio;
            // Fetched with getComponent because a second addComponent would ask for another
            // Endconvo.
            o.getComponent<game::Endconvo>()->calling = calling;
        });
        start(8);
    }
    engine::AudioSource* audio = nullptr;
    engine::ObjectRef calling;
};

TEST_F(EndconvoTest, CallingShowsWhileTheConversationPlays) {
    startConversation(true);
    EXPECT_TRUE(calling->activeSelf()) << "shown at creation";
    world.stepFrames(kFramesPerSecond / 2);
    EXPECT_TRUE(calling->activeSelf());
    // 30 frames make half a second of the 1 s clip; these 35 bring the total to 65, or about 1.08
    // s, a few frames past its end.
    world.stepFrames(kFramesPerSecond / 2 + 5);
    EXPECT_FALSE(audio->isPlaying());
    EXPECT_FALSE(calling->activeSelf()) << "hidden once the conversation ended";
}

TEST_F(EndconvoTest, CallingHidesInTheFirstFrameWithoutTheConversation) {
    startConversation(false);
    EXPECT_TRUE(calling->activeSelf()) << "shown at creation";
    world.step();
    EXPECT_FALSE(calling->activeSelf());
    // Hiding is not a single event at the end of the sound: the sign goes off again in the next
    // frame as long as nothing plays.
    calling->setActive(true);  // shown again by something else while nothing plays
    world.step();
    EXPECT_FALSE(calling->activeSelf());
}

}  // namespace
