// OpenAL's loopback device renders the World's sound into memory: a source heard from the
// main camera is louder in the ear on its side; a flat (2D) source is even in both.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/openal/AlAudioOutput.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

class LoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        output = AlAudioOutput::openLoopback(kRate, error);
        ASSERT_TRUE(output) << error;
        AudioSystem::of(world);
        ASSERT_TRUE(SoundBank::of(world).parse(
            R"({"sounds": [{"name": "hum", "length": 2, "loops": true,
                 "layers": [{"wave": "sine", "frequency": 300, "gain": 0.5, "attack": 0}]}]})",
            "test.json", error))
            << error;
        GameObject& eye = world.createObject("eye");
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();  // at the origin, looking along +z: +x is to its right
    }
    AudioSource& speakerAt(Vec3 at) {
        GameObject& o = world.createObject("speaker");
        o.transform().setPosition(at);
        AudioSource& s = o.addComponent<AudioSource>();
        s.clip = std::make_shared<AudioClip>();
        s.clip->recipe = "hum";
        s.loop = true;
        return s;
    }
    // Loudness of each ear over a tenth of a second, after the source has started.
    std::pair<double, double> ears() {
        world.step();
        output->update(world, false);
        std::vector<float> samples;
        output->render(samples, kRate / 10);
        double left = 0, right = 0;
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            left += samples[i] * samples[i];
            right += samples[i + 1] * samples[i + 1];
        }
        return {std::sqrt(left), std::sqrt(right)};
    }
    World world;
    std::unique_ptr<AlAudioOutput> output;
};

TEST_F(LoopbackTest, SourceOnTheRightIsLouderInTheRightEar) {
    speakerAt({3, 0, 0}).play();
    const auto [left, right] = ears();
    EXPECT_GT(right, 0.1);
    EXPECT_GT(right, left * 1.5);
}

TEST_F(LoopbackTest, SourceOnTheLeftIsLouderInTheLeftEarAndFadesWithDistance) {
    AudioSource& s = speakerAt({-2, 0, 0});
    s.play();
    const auto [nearLeft, nearRight] = ears();
    EXPECT_GT(nearLeft, nearRight * 1.5);
    s.transform().setPosition({-12, 0, 0});
    const auto [farLeft, farRight] = ears();
    EXPECT_LT(farLeft, nearLeft * 0.5) << "six times as far is much quieter";
}

TEST_F(LoopbackTest, FlatSourceIsEvenAndAStoppedOneIsSilent) {
    AudioSource& s = speakerAt({5, 0, 0});
    s.spatialBlend = 0.f;
    s.play();
    const auto [left, right] = ears();
    EXPECT_GT(left, 0.1);
    EXPECT_NEAR(left, right, left * 0.05);
    s.stop();
    const auto [quietLeft, quietRight] = ears();
    EXPECT_LT(quietLeft + quietRight, 1e-3);
}

}  // namespace

namespace {

// Runs fn with the process's stderr sent to a file, and returns what was written there.
std::string stderrOf(const std::function<void()>& fn) {
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    fn();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string written;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) written += static_cast<char>(c);
    std::fclose(capture);
    return written;
}

// With a sound card or without one (the game then says so in its own line), the sound
// libraries print nothing of their own.
TEST(SoundDevice, OpeningItWritesNothingOnStderr) {
    std::string error;
    const std::string printed = stderrOf([&] { AlAudioOutput::openDevice(error).reset(); });
    EXPECT_EQ(printed, "");
}

}  // namespace
