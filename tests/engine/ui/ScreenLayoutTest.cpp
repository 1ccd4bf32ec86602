// HUD canvases keep inside the safe-area margin and mirror in the left-handed layout.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"

using namespace engine;

namespace {

// Each test changes the layout, the screen or the canvas flags and reads rectangles straight away,
// without stepping the world, so a setting has to count at the next read.
class ScreenLayoutTest : public ::testing::Test {
  protected:
    // The returned reference is kept by tests while they add further elements, so it must stay
    // valid as the world grows.
    RectTransform& element(GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                           Vec2 size) {
        auto& r = world.createObject("element", &parent).addComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return r;
    }
    // A stick in the lower-left corner, 20 units in from both edges.
    RectTransform& stick() { return element(root, {0, 0}, {0, 0}, {0, 0}, {20, 20}, {200, 200}); }
    static void expectRect(const ScreenRect& got, ScreenRect want) {
        EXPECT_NEAR(got.min.x, want.min.x, 1e-3f);
        EXPECT_NEAR(got.min.y, want.min.y, 1e-3f);
        EXPECT_NEAR(got.max.x, want.max.x, 1e-3f);
        EXPECT_NEAR(got.max.y, want.max.y, 1e-3f);
    }

    World world;
    Input& input = world.addSystem<Input>();  // 1920x1080
    ScreenLayout& layout = world.addSystem<ScreenLayout>();
    GameObject& root = world.createObject("HUD");
    Canvas& canvas = root.addComponent<Canvas>();
};

// Both layout settings are switched on here while the canvas has neither flag, so the stick keeps
// its authored place.
TEST_F(ScreenLayoutTest, AuthoredLayoutWhileTheCanvasDoesNotOptIn) {
    layout.setSafeArea(0.05f);
    layout.mirrored = true;
    expectRect(stick().screenRect(), {{20, 20}, {220, 220}});
}

// The margin shifts edge widgets without resizing them: the stick goes from 20 to 20 + 96 = 116
// across and 20 + 54 = 74 up, still 200 wide. The top right element ends at 1920 - 96 = 1824 and
// 1080 - 54 = 1026.
TEST_F(ScreenLayoutTest, SafeAreaMovesEdgeWidgetsInward) {
    canvas.keepsInsideSafeArea = true;
    RectTransform& s = stick();
    RectTransform& topRight = element(root, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50});
    expectRect(s.screenRect(), {{20, 20}, {220, 220}});
    layout.setSafeArea(0.05f);  // 96 px of 1920, 54 px of 1080
    expectRect(s.screenRect(), {{116, 74}, {316, 274}});
    expectRect(topRight.screenRect(), {{1724, 976}, {1824, 1026}});
    input.setScreenSize({960, 540});  // the canvas scales by half: the margin follows the screen
    // The margin is now 48 by 27 pixels and the 20-unit inset 10 pixels, which gives 58 and 37;
    // the 200 units cover 100 pixels.
    expectRect(s.screenRect(), {{58, 37}, {158, 137}});
}

TEST_F(ScreenLayoutTest, FullScreenOverlaysMayIgnoreTheSafeArea) {
    canvas.keepsInsideSafeArea = true;
    layout.setSafeArea(0.05f);
    RectTransform& fade = element(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& inner = element(fade.gameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    inner.ignoresSafeArea = true;  // only a direct child of the canvas leaves the margin
    expectRect(fade.screenRect(), {{96, 54}, {1824, 1026}});
    fade.ignoresSafeArea = true;
    expectRect(fade.screenRect(), {{0, 0}, {1920, 1080}});
    // The inner element starts at its parent's corner: its own flag adds no second shift on top of
    // the parent's.
    expectRect(inner.screenRect(), {{0, 0}, {10, 10}});
}

TEST_F(ScreenLayoutTest, SafeAreaIsHeldInsideItsRange) {
    // The fraction is held between 0 and 0.05. NaN fails every ordered comparison, so a plain
    // clamp could let it through; it has to become 0.
    for (auto [asked, kept] : {std::pair{0.2f, 0.05f}, {-0.1f, 0.f}, {0.03f, 0.03f}, {NAN, 0.f}}) {
        layout.setSafeArea(asked);
        EXPECT_FLOAT_EQ(layout.safeArea(), kept) << asked;
    }
}

// Mirroring maps x to 1920 - x, so the stick's 20 to 220 becomes 1700 to 1900 while y is
// unchanged.
TEST_F(ScreenLayoutTest, LeftHandedLayoutMirrorsTheWholeCanvas) {
    canvas.mirrorsForLeftHand = true;
    layout.mirrored = true;
    expectRect(stick().screenRect(), {{1700, 20}, {1900, 220}});
    // A panel on the right with a button at its left edge: both swap sides together.
    RectTransform& panel = element(root, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {400, 300});
    // Authored, the panel starts at 1520 and the button spans 1530 to 1630, mirrored to 290 to
    // 390. Its height is the panel's 300 less 100, centred between 50 and 250.
    RectTransform& button = element(panel.gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {100, -100});
    expectRect(panel.screenRect(), {{0, 0}, {400, 300}});
    expectRect(button.screenRect(), {{290, 50}, {390, 250}});
    layout.mirrored = false;
    // The same element returns to its authored side, so mirroring must not be written into its
    // stored fields.
    expectRect(button.screenRect(), {{1530, 50}, {1630, 250}});
}

TEST_F(ScreenLayoutTest, PlacingOnAScreenPointWorksMirroredAndInsideTheMargin) {
    canvas.mirrorsForLeftHand = true;
    canvas.keepsInsideSafeArea = true;
    layout.mirrored = true;
    layout.setSafeArea(0.02f);
    RectTransform& marker = element(root, {0, 0}, {0, 0}, {0.25f, 0.5f}, {0, 0}, {80, 40});
    // Placing has to undo both the mirroring and the margin, or the position read back would
    // differ from the one asked for.
    marker.setScreenPosition({300.f, 200.f, 2.f});
    EXPECT_NEAR(marker.screenPosition().x, 300.f, 1e-3f);
    EXPECT_NEAR(marker.screenPosition().y, 200.f, 1e-3f);
    // The pivot at a quarter of 80 leaves 20 units on one side and 60 on the other. Mirrored, the
    // marker covers x 240 to 320, so 250 is inside and 330 outside.
    EXPECT_TRUE(marker.containsScreenPoint({300.f - 50.f, 200.f}));  // the wider side faces left
    EXPECT_FALSE(marker.containsScreenPoint({300.f + 30.f, 200.f}));
}

}  // namespace
