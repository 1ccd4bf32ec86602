// Screen rectangles from anchors, pivot, position and size, scaled by the canvas.

#include <cmath>

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// One placement and the pixels it must give. Anchors and pivot are fractions of a rectangle,
// position and size are canvas units, and expected is in screen pixels. The cases fill the fields
// by position, so a reordered field would still compile with its values swapped.
struct RectCase {
    const char* name;
    Vec2 screen;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect expected;
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

// The world is declared ahead of the input reference, which is initialised from it.
class RectTransformTest : public ::testing::TestWithParam<RectCase> {
  protected:
    World world;
    Input& input = world.addSystem<Input>();
};

// The rectangle under test hangs from a panel that covers the canvas, so its anchors are fractions
// of the whole screen, reached through one extra level of nesting.
TEST_P(RectTransformTest, ScreenRectangle) {
    const RectCase& c = GetParam();
    input.setScreenSize(c.screen);
    GameObject& root = world.createObject("Canvas");
    root.addComponent<Canvas>();  // reference 1920x1080, match 0.5
    GameObject& panel = world.createObject("panel", &root);
    auto& p = panel.addComponent<RectTransform>();
    p.anchorMin = Vec2(0.f);
    p.anchorMax = Vec2(1.f);
    // The size is added to the span between the anchors, so zero makes the panel exactly as large
    // as its parent.
    p.sizeDelta = Vec2(0.f);  // stretches over the whole canvas
    auto& r = world.createObject("r", &panel).addComponent<RectTransform>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.size;
    // Read with no world step in between: the rectangle must follow from the fields and the screen
    // size as they stand at the call.
    const ScreenRect got = r.screenRect();
    EXPECT_NEAR(got.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, c.expected.max.y, 1e-3f);
}

// In "stretched" the anchors span 1920 and the size adds -20, which leaves 1900 centred by the
// pivot, from 10 to 1910. In "halfScreen" the scale is 0.5, so position 100 lands at 50 and the
// 200x100 size covers 100x50 pixels. In "textalign" an anchor beyond 1 is not clamped: 15 * 1920 +
// 1 = 28801, with no height.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformTest,
    ::testing::Values(
        RectCase{"centred",
                 {1920, 1080},
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {0, 0},
                 {100, 50},
                 {{910, 515}, {1010, 565}}},
        RectCase{
            "cornerPivot", {1920, 1080}, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
        RectCase{"topRight",
                 {1920, 1080},
                 {1, 1},
                 {1, 1},
                 {1, 1},
                 {0, 0},
                 {100, 50},
                 {{1820, 1030}, {1920, 1080}}},
        RectCase{
            "stretched", {1920, 1080}, {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {-20, 30}, {{10, 0}, {1910, 30}}},
        RectCase{
            "halfScreen", {960, 540}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {{50, 50}, {150, 100}}},
        RectCase{
            "textalign", {1920, 1080}, {0, 0}, {15, 0}, {0, 0}, {0, -1}, {1, 0}, {{0, -1}, {28801, -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// At scale 0.5 the 100-unit square covers 50 pixels. The point 360 is 60 pixels from the pivot,
// more than the full width, so it lies outside.
TEST(RectTransformPlacement, SetScreenPositionPutsThePivotOnThePoint) {
    World world;
    world.addSystem<Input>().setScreenSize({960.f, 540.f});  // canvas scale 0.5
    GameObject& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    auto& r = world.createObject("marker", &root).addComponent<RectTransform>();
    r.sizeDelta = {100.f, 100.f};
    r.setScreenPosition({300.f, 200.f, 7.f});
    EXPECT_NEAR(r.screenPosition().x, 300.f, 1e-3f);
    EXPECT_NEAR(r.screenPosition().y, 200.f, 1e-3f);
    // The depth is handed through as it is; scaled like x and y it would not come back as 7.
    EXPECT_EQ(r.screenPosition().z, 7.f);
    EXPECT_TRUE(r.containsScreenPoint({320.f, 220.f}));
    EXPECT_FALSE(r.containsScreenPoint({360.f, 200.f}));
}

}  // namespace

namespace {

// A match of 0 follows the width ratio alone, 1 the height ratio alone, and values between blend
// the two.
struct ScaleCase {
    const char* name;
    Vec2 screen;
    float match;
    float scale;
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The screen size is passed as an argument, so this world needs no Input system.
TEST_P(CanvasScaleTest, ReferenceResolutionScalesToTheScreen) {
    World world;
    Canvas& canvas = world.createObject("Canvas").addComponent<Canvas>();
    canvas.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(canvas.scaleFactorFor(GetParam().screen), GetParam().scale, 1e-4f);
}

// On 3840x1080 the width ratio is 2 and the height ratio 1. The even blend is geometric, 2^0.5 *
// 1^0.5 = 1.414, not the average 1.5. An empty screen gives 1 instead of a zero scale.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaleTest,
                         ::testing::Values(ScaleCase{"same", {1920, 1080}, 0.5f, 1.f},
                                           ScaleCase{"half", {960, 540}, 0.5f, 0.5f},
                                           ScaleCase{"widerByWidth", {3840, 1080}, 0.f, 2.f},
                                           ScaleCase{"widerByHeight", {3840, 1080}, 1.f, 1.f},
                                           ScaleCase{"widerBlend", {3840, 1080}, 0.5f, std::sqrt(2.f)},
                                           ScaleCase{"emptyScreen", {0, 0}, 0.5f, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
