// Audio sources end with their clip's length at their pitch, in game time; mixers by name.

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Only the length is set, as these tests look at timing and not at sound.
std::shared_ptr<AudioClip> clipOf(float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->length = seconds;
    return c;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each step is worth 0.1 s of game time at time scale 1, and the frame counts expected
        // below rest on this: a 1 s clip at pitch 1 takes 10 frames.
        world.time().fixedFrameTime = 0.1f;
        world.addSystem<AudioSystem>();
    }
    // Frames stepped until the source stops (limit 1000).
    int framesUntilSilent() {
        // The limit makes a source that never stops return 1000 and fail the comparison, where an
        // open loop would hang the test run.
        int frames = 0;
        while (source.isPlaying() && frames < 1000) {
            world.step();
            ++frames;
        }
        return frames;
    }
    World world;
    // Members are initialised in the order of their declaration, so world must stay above source,
    // which is created from it. This also happens before SetUp adds the audio system.
    AudioSource& source = world.createObject("speaker").addComponent<AudioSource>();
};

struct PitchCase {
    const char* name;
    float pitch;
    int frames;
};

void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioPitchTest : public AudioTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitchTest, StopsAfterLengthOverPitch) {
    source.clip = clipOf(1.f);
    source.pitch = GetParam().pitch;
    source.play();
    // The frames are length / |pitch| / 0.1: pitch 2 gives 1 / 2 / 0.1 = 5, and pitch -2 gives 5
    // as well, since the sign does not change the duration.
    EXPECT_EQ(framesUntilSilent(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioPitchTest,
                         ::testing::Values(PitchCase{"normal", 1.f, 10}, PitchCase{"double", 2.f, 5},
                                           PitchCase{"half", 0.5f, 20}, PitchCase{"backwards", -2.f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, PauseHoldsPlaybackAndLoopKeepsPlaying) {
    source.clip = clipOf(0.5f);
    source.play();
    world.time().timeScale = 0.f;
    // With time scale 0 these 50 frames add no game time, so the 0.5 s clip still has all of its 5
    // frames left afterwards.
    world.stepFrames(50);
    EXPECT_TRUE(source.isPlaying());
    world.time().timeScale = 1.f;
    EXPECT_EQ(framesUntilSilent(), 5);

    source.loop = true;
    source.play();
    // 12 frames are 1.2 s, so the 0.5 s clip wraps twice and stands at 1.2 - 2 * 0.5 = 0.2 s.
    world.stepFrames(12);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemAll) {
    source.clip = clipOf(0.3f);
    source.play();
    source.playOneShot(clipOf(1.f));
    world.stepFrames(2);
    source.playOneShot(clipOf(1.f));
    EXPECT_EQ(source.oneShotCount(), 2);
    // Seven frames have now passed, 0.7 s. The clip ended at 0.3 s, the first one-shot lasts until
    // 1.0 s and the second, started at 0.2 s, until 1.2 s, which leaves 5 frames.
    world.stepFrames(5);
    EXPECT_TRUE(source.isPlaying()) << "one-shots keep the source playing after its clip ended";
    EXPECT_EQ(framesUntilSilent(), 5) << "the second one-shot ends 1 s after it started";
    source.playOneShot(clipOf(1.f));
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, DisabledSourceDoesNotPlayAndDisablingStops) {
    source.clip = clipOf(1.f);
    source.play();
    source.gameObject().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_FALSE(source.isPlaying());
    // The play refused on the inactive object is not counted.
    EXPECT_EQ(source.playCount(), 1);
    // The clip is cleared before the object comes back, so the last play can fail only for want of
    // a clip.
    source.clip = nullptr;
    source.gameObject().setActive(true);
    source.play();
    EXPECT_FALSE(source.isPlaying()) << "no clip, nothing plays";
}

TEST(AudioMixerTest, ExposedParametersByNameInDecibels) {
    AudioMixer mixer;
    mixer.parameters = {"Sfx", "Musics"};
    // An odd start value shows that getFloat really writes the 0 dB of a parameter nobody has set.
    float v = 123.f;
    EXPECT_TRUE(mixer.getFloat("Musics", v));
    EXPECT_EQ(v, 0.f);
    EXPECT_TRUE(mixer.setFloat("Sfx", -20.f));
    EXPECT_TRUE(mixer.getFloat("Sfx", v));
    EXPECT_EQ(v, -20.f);
    // Decibels become a linear factor by 10^(dB / 20): -20 dB gives 10^-1 = 0.1.
    EXPECT_NEAR(mixer.gain("Sfx"), 0.1f, 1e-5f);
    EXPECT_FALSE(mixer.setFloat("SFX", 1.f)) << "names are exact";
    // A failed lookup must leave the caller's variable as it was, hence a fresh value to compare
    // with.
    v = 5.f;
    EXPECT_FALSE(mixer.getFloat("Master", v));
    EXPECT_EQ(v, 5.f);
}

}  // namespace
