// Pictures of the windowed game, drawn from headless runs of the shipped scenes: properties
// that hold on any driver (no golden images).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "app/Script.h"
#include "app/window/FrameCapture.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr glm::ivec2 kSize{640, 360};

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        capture = app::FrameCapture::open(kSize, error);
        ASSERT_TRUE(capture) << error;
    }
    // Plays a script on the shipped scenes from a scene and captures a frame.
    void shoot(int scene, const std::string& script, int frame,
               const std::function<void(const engine::World&)>& inspect = {}) {
        app::RunOptions options;
        options.indexPath = std::string(NW_SOURCE_DIR) + "/content/scenes/index.json";
        options.scene = scene;
        std::string error;
        const std::optional<app::Script> parsed = app::Script::parse(script, error);
        ASSERT_TRUE(parsed) << error;
        capture->play(options, *parsed, frame, inspect);
        ASSERT_TRUE(capture->picture()) << "the run ended before frame " << frame;
    }
    std::unique_ptr<app::FrameCapture> capture;
};

// The prologue with its narration put away and the torch switched on, looking at the front door.
constexpr const char* kPrologueAtTheDoor =
    "wait 10\n"
    "press StoryTapButton\n"
    "wait 2\n"
    "press TorchButton\n"
    "wait 3\n"
    "look FrontDoor\n"
    "wait 5\n";

TEST_F(ScreenshotTest, PrologueIsLitUnderTheTorchAndDarkInTheCorners) {
    shoot(11, kPrologueAtTheDoor, 25);
    const engine::Screenshot& s = *capture->picture();
    ASSERT_EQ(s.width, kSize.x);
    float darkest = 255.f, brightest = 0.f;
    for (int y = 0; y < s.height; y += 7)
        for (int x = 0; x < s.width; x += 7) {
            darkest = std::min(darkest, s.luminance(x, y));
            brightest = std::max(brightest, s.luminance(x, y));
        }
    EXPECT_GT(brightest - darkest, 40.f) << "the picture is not one colour";
    const int w = s.width, h = s.height, cw = w / 10, ch = h / 10;
    const float centre = s.meanLuminance(w / 2 - cw, h / 2 - ch, w / 2 + cw, h / 2 + ch);
    std::vector<float> corners;
    for (const auto& [x, y] : {std::pair{0, 0}, {w - cw, 0}, {0, h - ch}, {w - cw, h - ch}})
        corners.push_back(s.meanLuminance(x, y, x + cw, y + ch));
    // A HUD button may sit in one corner: the scene's corners are the darker ones.
    std::sort(corners.begin(), corners.end());
    EXPECT_GT(centre, corners[2] + 20.f) << "three corners lie in the dark";
}

TEST_F(ScreenshotTest, PromptRectangleHoldsTheTextsPixels) {
    engine::ScreenRect prompt;
    shoot(11, kPrologueAtTheDoor, 25, [&](const engine::World& world) {
        const engine::GameObject* slot = world.findObject("PromptSlot3");
        ASSERT_NE(slot, nullptr) << "the door's prompt shows";
        prompt = *engine::EventSystem::screenRectOf(*slot);
    });
    const engine::Screenshot& s = *capture->picture();
    // Count bright text pixels inside the prompt (y from the top in the picture).
    int bright = 0, all = 0;
    for (int y = static_cast<int>(s.height - prompt.max.y); y < static_cast<int>(s.height - prompt.min.y);
         ++y)
        for (int x = static_cast<int>(prompt.min.x); x < static_cast<int>(prompt.max.x); ++x, ++all)
            if (s.luminance(x, y) > 200.f) ++bright;
    ASSERT_GT(all, 0);
    EXPECT_GT(bright, 30) << "\"Inspect\" is drawn in white";
    EXPECT_LT(bright, all / 2) << "text, not a filled block";
}

TEST_F(ScreenshotTest, DrawCallsStayWithinTheirBudget) {
    shoot(11, kPrologueAtTheDoor, 25);
    EXPECT_GT(capture->stats().batches, 0);
    EXPECT_LE(capture->stats().drawCalls, 100);
    EXPECT_LT(capture->stats().batches, 40) << "renderers share instanced draws by shape and material";
}

}  // namespace
