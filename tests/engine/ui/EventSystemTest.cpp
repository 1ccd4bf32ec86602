// Taps on widgets: the topmost interactable one under the finger is pressed.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/TestPrinters.h"

using namespace engine;

namespace {

// Records what the widgets call on it.
class Listener : public Component {
    NW_COMPONENT(Listener)
  public:
    // Holds clicks and pointer events in one list, so a test can check their order across widgets.
    // Slider values go to their own list.
    std::vector<std::string> calls;
    std::vector<float> values;
    // Gets one entry for each down, drag and up, in the same order as those words in calls. Clicks
    // add none.
    std::vector<Vec2> positions;
    void Clicked(int which) { calls.push_back("click " + std::to_string(which)); }
    void Changed(float v) { values.push_back(v); }
    void Down(const PointerEvent& e) {
        calls.push_back("down");
        positions.push_back(e.position);
    }
    void Up(const PointerEvent& e) {
        calls.push_back("up");
        positions.push_back(e.position);
    }
    void Drag(const PointerEvent& e) {
        calls.push_back("drag");
        positions.push_back(e.position);
    }
};

// Registration is what lets bind find these methods by name.
NW_REGISTER(Listener) {
    type.operation("Clicked", &Listener::Clicked);
    type.operation("Changed", &Listener::Changed);
    type.operation("Down", &Listener::Down);
    type.operation("Up", &Listener::Up);
    type.operation("Drag", &Listener::Drag);
}

// With eventValue set, the operation receives what the event carries, such as a slider's new
// value, in place of arg. Pointer operations get the touch without it, as the pad tests show. The
// binding stores the listener's address, so the listener must live as long as the widget can fire,
// and op must be one of the registered names.
Binding bind(Listener& l, const char* op, OpArg arg = {}, bool eventValue = false) {
    Binding b;
    b.target = &l;
    b.operation = Listener::staticType().operation(op);
    b.argument = arg;
    b.useEventValue = eventValue;
    return b;
}

class EventSystemTest : public ::testing::Test {
  protected:
    // Must stay the first member: the references below are initialised from it, in the order they
    // are declared.
    World world;
    Input& input = world.addSystem<Input>();
    EventSystem& events = world.addSystem<EventSystem>();
    GameObject& canvas = world.createObject("Canvas");
    Listener& listener = world.createObject("listener").addComponent<Listener>();

    void SetUp() override {
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
    }

    // A widget centred at a canvas position (reference resolution = screen, so pixels).
    GameObject& widget(const char* name, Vec2 centre, Vec2 size) {
        // Being added as the newest child of the canvas puts this widget above its earlier
        // siblings, so the order of creation in a test decides what is on top.
        GameObject& o = world.createObject(name, &canvas);
        auto& r = o.addComponent<RectTransform>();
        // With both anchors on one corner, the position counts from that corner and sizeDelta is
        // the full size. A button at (500, 500) of 200 by 100 thus covers x 400 to 600 and y 450
        // to 550.
        r.anchorMin = r.anchorMax = Vec2(0.f);
        r.anchoredPosition = centre;
        r.sizeDelta = size;
        return o;
    }
    Button& button(const char* name, Vec2 centre, int id) {
        auto& b = widget(name, centre, {200.f, 100.f}).addComponent<Button>();
        b.onClick.push_back(bind(listener, "Clicked", OpArg::ofInt(id)));
        return b;
    }
    // The tap takes effect as the world steps, so two frames run before a test reads the calls.
    void tapAt(Vec2 p) {
        input.tap(p);
        world.stepFrames(2);
    }
};

// The lower button spans x 400 to 600 and the upper one 450 to 650, so a tap at 520 hits both.
TEST_F(EventSystemTest, TapOnOverlappingButtonsPressesOnlyTheTopInteractableOne) {
    button("under", {500.f, 500.f}, 1);
    Button& top = button("top", {550.f, 500.f}, 2);
    tapAt({520.f, 500.f});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"click 2"}));

    listener.calls.clear();
    top.interactable = false;
    tapAt({520.f, 500.f});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"click 1"}))
        << "a non-interactable button is passed over";

    listener.calls.clear();
    top.interactable = true;
    top.gameObject().setActive(false);
    // At 620 the finger is over the hidden button alone, since the lower one ends at 600. Any call
    // would have to come from the hidden one.
    tapAt({620.f, 500.f});
    EXPECT_TRUE(listener.calls.empty()) << "a hidden button takes no taps";
}

TEST_F(EventSystemTest, ATapTargetImageBlocksTheWidgetsBeneathIt) {
    button("under", {500.f, 500.f}, 1);
    // Centred on the screen at full size, the panel covers x 0 to 1920 and y 0 to 1080, and so the
    // button created before it.
    Image& panel = widget("panel", {960.f, 540.f}, {1920.f, 1080.f}).addComponent<Image>();
    tapAt({500.f, 500.f});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"click 1"})) << "a plain image lets taps through";

    listener.calls.clear();
    panel.raycastTarget = true;
    tapAt({500.f, 500.f});
    EXPECT_TRUE(listener.calls.empty()) << "a tap target image takes the tap";
    EXPECT_EQ(events.topmostTargetAt(world, {500.f, 500.f}), &panel.gameObject());

    button("onPanel", {500.f, 500.f}, 2);
    tapAt({500.f, 500.f});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"click 2"}))
        << "a button above the panel still works";

    listener.calls.clear();
    panel.gameObject().setActive(false);
    // This button has to be hidden along with the panel, or it would take the tap before the one
    // at the bottom.
    world.findObject("onPanel")->setActive(false);
    tapAt({500.f, 500.f});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"click 1"})) << "a hidden panel blocks nothing";
}

// The button on the first canvas is created last, so hierarchy alone would put it on top. The
// overlay's sorting order of 5 has to outweigh that.
TEST_F(EventSystemTest, HigherCanvasOrderIsOnTopOfLaterHierarchy) {
    GameObject& overlay = world.createObject("Overlay");
    overlay.addComponent<Canvas>().sortingOrder = 5;
    GameObject& onTop = world.createObject("onTop", &overlay);
    auto& r = onTop.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = Vec2(0.f);
    r.anchoredPosition = {500.f, 500.f};
    r.sizeDelta = {200.f, 100.f};
    onTop.addComponent<Button>().onClick.push_back(bind(listener, "Clicked", OpArg::ofInt(9)));
    overlay.transform().setParent(nullptr);
    world.createObject("Late").transform();  // later roots do not change the order of canvases
    button("below", {500.f, 500.f}, 1);
    tapAt({500.f, 500.f});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"click 9"}));
}

TEST_F(EventSystemTest, ClickNeedsTheFingerToLiftOnTheButton) {
    button("b", {500.f, 500.f}, 1);
    const int finger = input.touchDown({500.f, 500.f});
    world.step();
    // The press lands on the button, but (1500, 900) is far outside its 400 to 600 by 450 to 550,
    // so the lift there cancels the click.
    input.touchMove(finger, {1500.f, 900.f});
    world.step();
    input.touchUp(finger);
    world.stepFrames(2);
    EXPECT_TRUE(listener.calls.empty());
}

// The pad covers x 760 to 1160 and y 340 to 740. The touch starts inside at (900, 500) and ends
// outside at (10, 10), so drag and up must go to the widget that took the press and not to
// whatever lies under the finger. The lift repeats the last position, hence (10, 10) twice.
TEST_F(EventSystemTest, PointerTargetGetsDownDragsAndUpWithTheTouchPosition) {
    auto& pad = widget("pad", {960.f, 540.f}, {400.f, 400.f}).addComponent<PointerEvents>();
    pad.onPointerDown.push_back(bind(listener, "Down"));
    pad.onDrag.push_back(bind(listener, "Drag"));
    pad.onPointerUp.push_back(bind(listener, "Up"));
    const int finger = input.touchDown({900.f, 500.f});
    world.step();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"down"}));
    world.step();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"down"})) << "a finger held still drags nothing";
    input.touchMove(finger, {10.f, 10.f});
    world.step();
    input.touchUp(finger);
    world.step();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(listener.positions, (std::vector<Vec2>{{900.f, 500.f}, {10.f, 10.f}, {10.f, 10.f}}))
        << "the drag follows the finger off the pad";
}

// Both touches begin in the same step, which would mix them up if presses were kept per frame
// instead of per finger. The thumb moves to (320, 310), still within the button's 200 to 400 by
// 250 to 350, so its lift clicks. The other finger ends over that button too, yet gives "drag" and
// "up" to the pad and no second click.
TEST_F(EventSystemTest, TwoFingersLandingTogetherEachKeepTheirOwnWidget) {
    auto& pad = widget("pad", {1400.f, 540.f}, {800.f, 800.f}).addComponent<PointerEvents>();
    pad.onPointerDown.push_back(bind(listener, "Down"));
    pad.onDrag.push_back(bind(listener, "Drag"));
    pad.onPointerUp.push_back(bind(listener, "Up"));
    button("b", {300.f, 300.f}, 1);
    const int look = input.touchDown({1400.f, 500.f});
    const int thumb = input.touchDown({300.f, 300.f});
    world.step();
    input.touchMove(look, {1000.f, 500.f});
    input.touchMove(thumb, {320.f, 310.f});
    world.step();
    input.touchUp(thumb);
    world.step();
    input.touchMove(look, {300.f, 300.f});  // over the button now
    world.step();
    input.touchUp(look);
    world.step();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"down", "drag", "click 1", "drag", "up"}));
}

// A panel that opens over a held button takes the lift: what the player lifts on is the panel.
TEST_F(EventSystemTest, AButtonCoveredWhileHeldDoesNotClick) {
    button("b", {500.f, 500.f}, 1);
    GameObject& panel = widget("panel", {960.f, 540.f}, {1920.f, 1080.f});
    panel.addComponent<Image>().raycastTarget = true;
    // Hidden at first so that the press reaches the button, then shown while the finger is down.
    // The lift then finds the panel on top.
    panel.setActive(false);
    const int finger = input.touchDown({500.f, 500.f});
    world.step();
    panel.setActive(true);
    input.touchUp(finger);
    world.stepFrames(2);
    EXPECT_TRUE(listener.calls.empty());
    // The tap after the cancelled press shows that the button is not left stuck in a held state.
    panel.setActive(false);
    tapAt({500.f, 500.f});
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"click 1"}));
}

// Needs no position from the test: press returns true if it could tap the widget, and false for a
// hidden one or for an object that is no widget.
TEST_F(EventSystemTest, PressTapsTheCentreOfAVisibleWidgetOnly) {
    Button& b = button("b", {300.f, 300.f}, 4);
    ASSERT_TRUE(events.press(world, b.gameObject()));
    world.stepFrames(2);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"click 4"}));
    b.gameObject().setActive(false);
    EXPECT_FALSE(events.press(world, b.gameObject()));
    GameObject& plain = world.createObject("plain");
    EXPECT_FALSE(events.press(world, plain));
}

// The slider spans x 300 to 700. Pressing at 400 gives (400 - 300) / 400 = 0.25 of the range 0 to
// 10, so 2.5, before any movement. At 900 the finger is past the right end, and the value stops at
// 10.
TEST_F(EventSystemTest, DraggingASliderSetsItsValueFromThePosition) {
    auto& s = widget("s", {500.f, 500.f}, {400.f, 40.f}).addComponent<Slider>();
    s.minValue = 0.f;
    s.maxValue = 10.f;
    s.onValueChanged.push_back(bind(listener, "Changed", {}, true));
    const int finger = input.touchDown({400.f, 500.f});
    world.step();
    input.touchMove(finger, {900.f, 505.f});
    world.step();
    EXPECT_EQ(listener.values, (std::vector<float>{2.5f, 10.f}));
}

struct SliderCase {
    const char* name;
    float start;
    float set;
    float expectedValue;
    // The values the listener should receive, in order; empty when no event is due.
    std::vector<float> fired;
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.name;
}

// Has no canvas, input or event system, because the value is set by direct calls.
class SliderTest : public ::testing::TestWithParam<SliderCase> {
  protected:
    World world;
};

TEST_P(SliderTest, SettingClampsAndFiresOnlyOnChange) {
    const SliderCase& c = GetParam();
    Listener& l = world.createObject("l").addComponent<Listener>();
    auto& s = world.createObject("s").addComponent<Slider>();
    s.minValue = 0.1f;
    s.maxValue = 2.f;
    // Limits and starting value are in place before the listener is bound, so its list holds
    // nothing but what setValue fires.
    s.setValueWithoutNotify(c.start);
    s.onValueChanged.push_back(bind(l, "Changed", {}, true));
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value, c.expectedValue);
    EXPECT_EQ(l.values, c.fired);
}

// A change is judged after clamping. In clampsToCurrent, 9 becomes 2, which the slider already
// holds, so nothing fires; in below, 0 becomes 0.1 and the listener gets the clamped number, not
// the one asked for. NaN leaves the value at 1 and fires nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderTest,
    ::testing::Values(SliderCase{"same", 1.f, 1.f, 1.f, {}}, SliderCase{"other", 1.f, 1.5f, 1.5f, {1.5f}},
                      SliderCase{"below", 1.f, 0.f, 0.1f, {0.1f}}, SliderCase{"above", 1.f, 9.f, 2.f, {2.f}},
                      SliderCase{"clampsToCurrent", 2.f, 9.f, 2.f, {}}, SliderCase{"nan", 1.f, NAN, 1.f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
