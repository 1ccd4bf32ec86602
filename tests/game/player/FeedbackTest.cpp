// Footsteps by movement on the ground, the torch button, and the player's reaction to nearby
// ghosts: breathing, heartbeat and glitch by distance band, and the speech clip.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/character/FirstPersonController.h"
#include "engine/character/FirstPersonInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Volume.h"
#include "game/player/AdvanceFootstep.h"
#include "game/player/Effects.h"
#include "game/player/Flashlight.h"
#include "tests/game/GameWorld.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Makes a clip without sound data. The name identifies it in the tests, and the length decides how
// long a source counts as playing.
std::shared_ptr<engine::AudioClip> clip(const char* name, float length) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->length = length;
    return c;
}

// --- footsteps ---

class FootstepTest : public gametest::GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        start(0);
        engine::AudioSystem::of(world);
        world.addSystem<engine::PhysicsWorld>();
        engine::GameObject& floor = world.createObject("Floor");
        // The floor box is 1 high and centred at -0.5, so its top lies at y = 0, where the player
        // is created.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<engine::BoxCollider>().size = Vec3(40, 1, 40);
        player = &world.createObject("Player");
        auto& body = player->addComponent<engine::CharacterController>();
        body.center = Vec3(0, 1, 0);
        input = &player->addComponent<engine::FirstPersonInput>();
        player->addComponent<engine::FirstPersonController>();
        source = &player->addComponent<engine::AudioSource>();
        steps = &player->addComponent<game::AdvanceFootstep>();
        steps->walkingSounds = {walkA, walkB};
        steps->runningSounds = {run};
        // The frames let the controller come to rest, so that the tests begin on the ground and
        // not in a short fall.
        world.stepFrames(10);  // settle on the floor
    }
    // Steps frames and counts the footsteps started.
    int stepsOver(int frames) {
        // Measures a difference, so a test can call this several times without resetting the
        // source.
        const int before = source->playCount();
        world.stepFrames(frames);
        return source->playCount() - before;
    }

    std::shared_ptr<engine::AudioClip> walkA = clip("walkA", 0.5f), walkB = clip("walkB", 0.5f),
                                       run = clip("run", 0.3f);
    engine::GameObject* player = nullptr;
    engine::FirstPersonInput* input = nullptr;
    engine::AudioSource* source = nullptr;
    game::AdvanceFootstep* steps = nullptr;
};

TEST_F(FootstepTest, StandingStillPlaysNothingWalkingPlaysOneStepAfterAnother) {
    EXPECT_EQ(stepsOver(60), 0) << "standing still";
    input->move = Vec2(0, 1);
    // Clips of 0.5 s at a pitch of 0.8 to 1.2: a new step every 0.42 to 0.63 s.
    const int walked = stepsOver(180);
    EXPECT_GE(walked, 4);
    EXPECT_LE(walked, 8);
    EXPECT_TRUE(source->lastStarted() == walkA || source->lastStarted() == walkB);
    EXPECT_GE(source->pitch, 0.8f);
    EXPECT_LE(source->pitch, 1.2f);
}

TEST_F(FootstepTest, SprintPlaysTheRunningClips) {
    input->move = Vec2(0, 1);
    input->sprint = true;
    EXPECT_GT(stepsOver(60), 0);
    EXPECT_EQ(source->lastStarted(), run);
}

TEST_F(FootstepTest, AStepPlaysToItsEndButNoneStartsOnceStoppedOrInTheAir) {
    input->move = Vec2(0, 1);
    // Waits for a step to start, for at most 120 frames, so the test does not depend on the exact
    // frame. The assertion after it stops the test if none came.
    for (int i = 0; i < 120 && !source->isPlaying(); ++i) world.step();
    ASSERT_TRUE(source->isPlaying());
    input->move = Vec2(0);
    // Three frames are far shorter than the clip, so a source that has fallen silent here was
    // stopped, not finished.
    world.stepFrames(3);
    EXPECT_TRUE(source->isPlaying()) << "the started step plays on";
    EXPECT_EQ(stepsOver(120), 0) << "no new step while standing";
    // From a height of 30 the player does not reach the floor within 60 frames, so the move input
    // acts in the air the whole time.
    player->transform().setPosition({0, 30, 0});
    input->move = Vec2(0, 1);
    EXPECT_EQ(stepsOver(60), 0) << "falling, walking in the air";
}

TEST_F(FootstepTest, TheSameSeedDrawsTheSameStepsAndEmptyListsPlayNothing) {
    // The clip and pitch of the first four steps after seeding.
    const auto record = [&] {
        std::vector<std::pair<std::string, float>> heard;
        input->move = Vec2(0, 1);
        for (int frame = 0; frame < 600 && heard.size() < 4; ++frame) {
            const int before = source->playCount();
            world.step();
            if (source->playCount() != before) heard.emplace_back(source->clip->name, source->pitch);
        }
        input->move = Vec2(0);
        return heard;
    };
    world.random().setSeed(11);
    const auto first = record();
    // The longest step lasts 0.5 / 0.8, about 0.63 s. The pause lets it end, so that the second
    // recording starts from silence like the first.
    world.stepFrames(60);
    // The seed is set again after the pause, directly before recording, so nothing drawn in
    // between can shift the sequence.
    world.random().setSeed(11);
    EXPECT_EQ(record(), first);
    world.random().setSeed(12);
    EXPECT_NE(record(), first);
    steps->walkingSounds.clear();
    // Lets the last recorded step run out and the player stand still before the empty list is
    // tried.
    world.stepFrames(60);
    input->move = Vec2(0, 1);
    EXPECT_EQ(stepsOver(30), 0) << "nothing to play, nothing breaks";
}

// --- the torch ---

TEST(FlashlightTest, StartsOffAndEachPressFlipsIt) {
    // The world keeps a plain pointer to the preferences, so they are declared first and thereby
    // destroyed last.
    auto prefs = engine::Prefs::inMemory();
    engine::World world(prefs.get());
    world.startAt(0);
    engine::GameObject& torch = world.createObject("Torch");
    auto& light = world.createObject("Player").addComponent<game::Flashlight>();
    light.flsh = &torch;
    // The state is set to on before creation, so finding it off after the step shows that creation
    // resets it.
    light.ison = true;
    world.step();
    EXPECT_FALSE(light.ison);
    EXPECT_FALSE(torch.activeSelf());
    light.Onflash();
    EXPECT_TRUE(light.ison);
    EXPECT_TRUE(torch.activeSelf());
    light.Onflash();
    EXPECT_FALSE(light.ison);
    EXPECT_FALSE(torch.activeSelf()) << "two presses return to the state before them";
    light.flsh = nullptr;
    light.Onflash();
    EXPECT_TRUE(light.ison) << "without a torch the state still flips";
}

// --- effects ---

class EffectsTest : public gametest::GameWorld {
  protected:
    // Three sources sit on one object, so they are assigned by field instead of being looked up by
    // type. The volume profile gets its glitch effect before the step, because the component finds
    // digitalGlitch itself while it is created.
    void SetUp() override {
        GameWorld::SetUp();
        start(0);
        engine::AudioSystem::of(world);
        engine::GameObject& player = world.createObject("Player");
        effects = &player.addComponent<game::Effects>();
        breath = &player.addComponent<engine::AudioSource>();
        glitchSound = &player.addComponent<engine::AudioSource>();
        heart = &player.addComponent<engine::AudioSource>();
        auto& volume = world.createObject("Volume").addComponent<engine::Volume>();
        volume.profile = std::make_shared<engine::VolumeProfile>();
        volume.profile->digitalGlitch = std::make_shared<engine::DigitalGlitch>();
        effects->volume = &volume;
        // The position gives the meaning: 0 is calm breathing, 1 frightened breathing, 2 speech.
        effects->clips = {calm, scared, speech};
        effects->audioglitch = glitchClip;
        effects->heartbeat = beat;
        effects->audioSource = breath;
        effects->glitch = glitchSound;
        effects->heart = heart;
        ghost = &world.createObject("Ghost");
        // A distance of 100 is beyond both ranges, so each test starts calm and moves the ghost
        // closer when it needs to.
        ghost->transform().setPosition({0, 0, 100});
        // The empty first slot stays in the list, so these tests also cover that a missing ghost
        // is skipped.
        effects->enemies = {nullptr, ghost};
        world.step();
    }
    // Returns -1 if the component found no effect, a value that matches neither the expected 0 nor
    // 0.1.
    float glitch() const { return effects->digitalGlitch ? effects->digitalGlitch->intensity : -1.f; }

    std::shared_ptr<engine::AudioClip> calm = clip("calm", 4), scared = clip("scared", 3),
                                       speech = clip("speech", 1.5f), glitchClip = clip("glitch", 2),
                                       beat = clip("beat", 1);
    game::Effects* effects = nullptr;
    engine::AudioSource *breath = nullptr, *glitchSound = nullptr, *heart = nullptr;
    engine::GameObject* ghost = nullptr;
};

struct BandCase {
    const char* name;
    float distance;  // of the nearest ghost; < 0: no ghost listed
    bool frightened;
    bool glitching;
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class Bands : public EffectsTest, public ::testing::WithParamInterface<BandCase> {};

// Two distances divide the space. Up to 5 the breathing is frightened, and the heartbeat and the
// glitch run; up to 9 only the glitch is left; beyond that, or with no ghost, all is calm. The
// player stands at the origin, so the ghost's height is its distance.
TEST_P(Bands, TheNearestGhostChoosesBreathingHeartbeatAndGlitch) {
    const BandCase& c = GetParam();
    if (c.distance < 0.f)
        effects->enemies.clear();
    else
        ghost->transform().setPosition({0, c.distance, 0});
    world.step();
    EXPECT_EQ(breath->clip, c.frightened ? scared : calm);
    EXPECT_TRUE(breath->isPlaying());
    EXPECT_EQ(heart->isPlaying(), c.frightened);
    EXPECT_FLOAT_EQ(glitch(), c.glitching ? 0.1f : 0.f);
    EXPECT_EQ(glitchSound->isPlaying(), c.glitching);
}

// Both limits belong to the inner band: 5 still frightens and 5.01 does not, 9 still glitches and
// 9.01 does not.
INSTANTIATE_TEST_SUITE_P(Distances, Bands,
                         ::testing::Values(BandCase{"Close", 2, true, true},
                                           BandCase{"AtDetectionRange", 5, true, true},
                                           BandCase{"JustPastDetection", 5.01f, false, true},
                                           BandCase{"AtEffectDetection", 9, false, true},
                                           BandCase{"JustPastEffect", 9.01f, false, false},
                                           BandCase{"NoGhostListed", -1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ghost that the stage switched off frightens no one, however close it was left; shown again,
// it counts again.
TEST_F(EffectsTest, ASwitchedOffGhostIsNotNear) {
    ghost->transform().setPosition({0, 0, 1});
    ghost->setActive(false);
    world.step();
    EXPECT_EQ(breath->clip, calm);
    EXPECT_FLOAT_EQ(glitch(), 0.f);
    EXPECT_FALSE(glitchSound->isPlaying());
    ghost->setActive(true);
    world.step();
    EXPECT_EQ(breath->clip, scared);
    EXPECT_FLOAT_EQ(glitch(), 0.1f);
}

TEST_F(EffectsTest, StartsCalmAndALongClipIsNotRestartedEveryFrame) {
    EXPECT_EQ(breath->clip, calm);
    ghost->transform().setPosition({0, 0, 3});
    // For 30 frames the ghost stays in the same band. A clip started anew in each frame would push
    // the play counts far above 2 and 1.
    world.stepFrames(30);
    EXPECT_EQ(breath->playCount(), 2) << "calm at creation, then the frightened clip once";
    EXPECT_EQ(glitchSound->playCount(), 1);
    ghost->transform().setPosition({0, 0, 50});
    world.step();
    EXPECT_FALSE(glitchSound->isPlaying()) << "the glitch sound stops";
    EXPECT_TRUE(heart->isPlaying()) << "the heartbeat ends with its clip, not at once";
    // The heartbeat clip lasts 1 s, so 61 frames at 60 a second carry it past its end. With the
    // ghost far away it is not started again.
    world.stepFrames(61);
    EXPECT_FALSE(heart->isPlaying());
}

// The breathing is chosen again in each frame, so the speech clip gives way in the next one, well
// before the delayed breath is due.
TEST_F(EffectsTest, SpeechGivesWayToTheBreathingOfTheBandNextFrame) {
    effects->Speak();
    EXPECT_EQ(breath->clip, speech);
    EXPECT_TRUE(effects->isInvoking("Brethe")) << "a delayed breath follows in 2 s";
    world.step();
    EXPECT_EQ(breath->clip, calm);
    // Cutting the list to two removes the speech clip at index 2 and keeps both breathing clips.
    effects->clips.resize(2);
    effects->Speak();
    EXPECT_EQ(breath->clip, calm) << "without a speech clip nothing is said";
}

// With the ghost at distance 1 the breathing would change, but there is no clip to change to, so
// the calm one stays. The heartbeat and the glitch sound have clips of their own and start even
// without the visual effect.
TEST_F(EffectsTest, TooFewClipsOrNoVolumeLeaveTheBreathingAlone) {
    effects->clips.clear();
    effects->digitalGlitch = nullptr;
    ghost->transform().setPosition({0, 0, 1});
    world.stepFrames(2);
    EXPECT_EQ(breath->clip, calm);
    EXPECT_TRUE(heart->isPlaying());
    EXPECT_TRUE(glitchSound->isPlaying());
}

}  // namespace
