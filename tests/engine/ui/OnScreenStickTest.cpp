// The on-screen stick: the finger's offset from the base in radii, after the axis options,
// the dead zone and the rim, delivered through the EventSystem's pointer events.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "tests/TestPrinters.h"

using namespace engine;

namespace {

class OnScreenStickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        GameObject& area = world.createObject("StickArea", &canvas);
        place(area.addComponent<RectTransform>(), {300, 300}, {600, 600});
        stick = &area.addComponent<OnScreenStick>();
        GameObject& base = world.createObject("Base", &area);
        place(base.addComponent<RectTransform>(), {0, 0}, {200, 200});  // radius 100, centred
        base.getComponent<RectTransform>()->anchorMin =
            base.getComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
        GameObject& knob = world.createObject("Handle", &base);
        place(knob.addComponent<RectTransform>(), {0, 0}, {80, 80});
        knob.getComponent<RectTransform>()->anchorMin =
            knob.getComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
        stick->background = base.getComponent<RectTransform>();
        stick->handle = knob.getComponent<RectTransform>();
        world.step();
    }
    static void place(RectTransform& r, Vec2 at, Vec2 size) {
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = at;
        r.sizeDelta = size;
    }
    // Lands a finger on the base's centre, then moves it by an offset in pixels.
    int push(Vec2 offset) {
        const int finger = input.touchDown({300, 300});
        world.step();
        input.touchMove(finger, Vec2(300, 300) + offset);
        world.step();
        return finger;
    }

    World world;
    Input& input = world.addSystem<Input>();
    EventSystem& events = world.addSystem<EventSystem>();
    GameObject& canvas = world.createObject("Canvas");
    OnScreenStick* stick = nullptr;
};

struct PushCase {
    const char* name;
    StickAxes axes;
    float deadZone;
    Vec2 offset;  // pixels from the base's centre
    Vec2 input;
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class StickPush : public OnScreenStickTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(StickPush, ReadsTheOffsetInRadiiAndPutsTheHandleThere) {
    const PushCase& c = GetParam();
    stick->axisOptions = c.axes;
    stick->deadZone = c.deadZone;
    push(c.offset);
    EXPECT_NEAR(stick->input().x, c.input.x, 1e-5f);
    EXPECT_NEAR(stick->input().y, c.input.y, 1e-5f);
    const Vec2 handleAt = stick->handle->anchoredPosition;
    EXPECT_NEAR(handleAt.x, c.input.x * 100.f, 1e-3f);
    EXPECT_NEAR(handleAt.y, c.input.y * 100.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, StickPush,
    ::testing::Values(PushCase{"HalfRight", StickAxes::Both, 0, {50, 0}, {0.5f, 0}},
                      PushCase{"DiagonalInside", StickAxes::Both, 0, {-30, 40}, {-0.3f, 0.4f}},
                      PushCase{"PastTheRimStopsAtOne", StickAxes::Both, 0, {0, -300}, {0, -1}},
                      PushCase{"PastTheRimDiagonally", StickAxes::Both, 0, {300, 400}, {0.6f, 0.8f}},
                      PushCase{"InsideTheDeadZone", StickAxes::Both, 0.2f, {10, 10}, {0, 0}},
                      PushCase{"JustPastTheDeadZone", StickAxes::Both, 0.2f, {30, 0}, {0.3f, 0}},
                      PushCase{"HorizontalOnly", StickAxes::Horizontal, 0, {60, 80}, {0.6f, 0}},
                      PushCase{"VerticalOnly", StickAxes::Vertical, 0, {60, 80}, {0, 0.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnScreenStickTest, ReleaseResetsTheInputAndTheHandle) {
    const int finger = push({70, 0});
    ASSERT_GT(stick->horizontal(), 0.5f);
    input.touchUp(finger);
    world.step();
    EXPECT_EQ(stick->input(), Vec2(0));
    EXPECT_EQ(stick->handle->anchoredPosition, Vec2(0));
}

TEST_F(OnScreenStickTest, ATouchOutsideTheStickAreaMovesNothing) {
    const int finger = input.touchDown({1500, 300});
    world.step();
    input.touchMove(finger, {1560, 300});
    world.step();
    EXPECT_EQ(stick->input(), Vec2(0));
}

TEST_F(OnScreenStickTest, AStickWithoutABaseOrWithAFlatOneReadsNothing) {
    stick->background->sizeDelta = Vec2(0, 200);
    push({50, 50});
    EXPECT_EQ(stick->input(), Vec2(0));
    stick->background = nullptr;
    EXPECT_EQ(stick->radius(), Vec2(0));
}

}  // namespace

namespace {

// In the left-handed layout the stick sits mirrored; pushing right still reads right, and the
// handle is drawn on the finger's side.
TEST(OnScreenStickMirrored, ReadsScreenDirectionsAndDrawsTheHandleUnderTheFinger) {
    World world;
    Input& input = world.addSystem<Input>();  // 1920x1080
    world.addSystem<EventSystem>();
    world.addSystem<ScreenLayout>().mirrored = true;
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>().mirrorsForLeftHand = true;
    canvas.addComponent<RectTransform>();
    GameObject& area = world.createObject("StickArea", &canvas);
    auto& areaRect = area.addComponent<RectTransform>();
    areaRect.anchorMin = areaRect.anchorMax = {0, 0};
    areaRect.anchoredPosition = {300, 300};  // drawn at x 1620 once mirrored
    areaRect.sizeDelta = {600, 600};
    auto& stick = area.addComponent<OnScreenStick>();
    GameObject& base = world.createObject("Base", &area);
    auto& baseRect = base.addComponent<RectTransform>();
    baseRect.sizeDelta = {200, 200};
    GameObject& knob = world.createObject("Handle", &base);
    auto& knobRect = knob.addComponent<RectTransform>();
    knobRect.sizeDelta = {80, 80};
    stick.background = &baseRect;
    stick.handle = &knobRect;
    world.step();
    ASSERT_NEAR(baseRect.screenRect().center().x, 1620.f, 1e-3f);
    const int finger = input.touchDown({1620, 300});
    world.step();
    input.touchMove(finger, {1670, 300});  // half a radius to the right
    world.step();
    EXPECT_NEAR(stick.input().x, 0.5f, 1e-5f);
    EXPECT_NEAR(knobRect.screenRect().center().x, 1670.f, 1e-3f);
}

}  // namespace

namespace {

// The stick follows the finger that landed on it: a second finger on the stick area neither
// moves it nor lets it go.
TEST_F(OnScreenStickTest, ASecondFingerOnAHeldStickIsIgnored) {
    const int thumb = push({50, 0});
    ASSERT_NEAR(stick->horizontal(), 0.5f, 1e-5f);
    const int other = input.touchDown({220, 300});
    world.step();
    input.touchMove(other, {200, 330});
    world.step();
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-5f) << "the second finger took the stick over";
    input.touchUp(other);
    world.step();
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-5f) << "the second finger lifting let the stick go";
    input.touchMove(thumb, {370, 300});
    world.step();
    EXPECT_NEAR(stick->horizontal(), 0.7f, 1e-5f);
    input.touchUp(thumb);
    world.step();
    EXPECT_EQ(stick->input(), Vec2(0));
    const int next = input.touchDown({300, 300});
    world.step();
    input.touchMove(next, {300, 260});
    world.step();
    EXPECT_NEAR(stick->vertical(), -0.4f, 1e-5f) << "a free stick takes the next finger";
}

// A stick hidden or switched off while held lets go at once, and does not take up the finger
// again when it comes back: the finger has to land anew.
TEST_F(OnScreenStickTest, AStickHiddenOrDisabledWhileHeldLetsGo) {
    for (const bool hideObject : {true, false}) {
        SCOPED_TRACE(hideObject ? "object hidden" : "component disabled");
        const int thumb = push({60, 0});
        ASSERT_GT(stick->horizontal(), 0.5f);
        if (hideObject)
            stick->gameObject().setActive(false);
        else
            stick->setEnabled(false);
        world.step();
        EXPECT_EQ(stick->input(), Vec2(0));
        EXPECT_EQ(stick->handle->anchoredPosition, Vec2(0));
        if (hideObject)
            stick->gameObject().setActive(true);
        else
            stick->setEnabled(true);
        input.touchMove(thumb, {380, 300});
        world.step();
        EXPECT_EQ(stick->input(), Vec2(0)) << "the finger that was let go moved the stick";
        input.touchUp(thumb);
        world.step();
    }
}

}  // namespace
