// The lists the frame walks instead of every object: per-frame steps and the per-type
// lists of the services, kept current through activation, enabling, removal and walks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using coretest::journal;
using coretest::Recorder;
using engine::Component;
using engine::GameObject;
using engine::World;

namespace {

// Switches another component or object during its own update.
class Switcher : public Component {
  public:
    Component* component = nullptr;
    GameObject* object = nullptr;
    bool value = true;
    void update() override {
        journal().push_back("switch:update");
        if (component) component->setEnabled(value);
        if (object) object->setActive(value);
    }
};

// Kinds for the per-type walks: a base, a class derived from it, an unrelated one.
class Tick : public Component {};
class LoudTick : public Tick {};
class Other : public Component {};
class OnlyLate : public Component {
  public:
    void lateUpdate() override { journal().push_back("late-only"); }
};
class Updating : public Component {
  public:
    void update() override { journal().push_back("base-update"); }
};
class InheritsUpdate : public Updating {};

static_assert(engine::frameStepsOf<Tick>() == 0);
static_assert(engine::frameStepsOf<OnlyLate>() == Component::kLateUpdateStep);
static_assert(engine::frameStepsOf<InheritsUpdate>() == Component::kUpdateStep);
static_assert(engine::frameStepsOf<Recorder>() == Component::kAllSteps);

class FrameListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal().clear();
        world.startAt(0);
    }
    std::vector<std::string> updatesOfOneFrame() {
        journal().clear();
        world.step();
        std::vector<std::string> out;
        for (const std::string& line : journal())
            if (line.ends_with(":update")) out.push_back(line);
        return out;
    }
    std::vector<const Tick*> ticks() {
        std::vector<const Tick*> seen;
        world.forEachActive<Tick>([&](Tick& t) { seen.push_back(&t); });
        return seen;
    }
    World world;
};

TEST_F(FrameListsTest, UpdatesRunInCreationOrderAcrossObjectsAndReactivation) {
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b");
    b.addComponent<Recorder>("b1");
    a.addComponent<Recorder>("a1");  // added later than b1: runs after it
    b.addComponent<Recorder>("b2");
    world.step();
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"b1:update", "a1:update", "b2:update"}));
    b.setActive(false);
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"a1:update"}));
    b.setActive(true);  // back at its own places, not at the end
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"b1:update", "a1:update", "b2:update"}));
}

struct MidFrameCase {
    const char* name;
    bool switcherFirst;  // the switcher comes before the switched component
    bool enable;         // switch on (else off)
    bool switchObject;   // the object's active flag (else the component's enabled flag)
    bool runsThisFrame;
};

void PrintTo(const MidFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class MidFrameSwitch : public FrameListsTest, public ::testing::WithParamInterface<MidFrameCase> {};

// A component switched on during the frame runs in it only when its place is still ahead;
// one switched off is skipped when its place is ahead.
TEST_P(MidFrameSwitch, ThePlaceInCreationOrderDecides) {
    const MidFrameCase& c = GetParam();
    GameObject& host = world.createObject("host");
    GameObject& target = world.createObject("target");
    Switcher* switcher = nullptr;
    if (c.switcherFirst) switcher = &host.addComponent<Switcher>();
    Recorder& r = target.addComponent<Recorder>("t");
    if (!c.switcherFirst) switcher = &host.addComponent<Switcher>();
    world.step();    // both started
    if (c.enable) {  // starts switched off
        if (c.switchObject)
            target.setActive(false);
        else
            r.setEnabled(false);
    }
    if (c.switchObject)
        switcher->object = &target;
    else
        switcher->component = &r;
    switcher->value = c.enable;
    const std::vector<std::string> updates = updatesOfOneFrame();
    const bool ran = std::find(updates.begin(), updates.end(), "t:update") != updates.end();
    EXPECT_EQ(ran, c.runsThisFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, MidFrameSwitch,
                         ::testing::Values(MidFrameCase{"OnFromBefore", true, true, false, true},
                                           MidFrameCase{"OnFromAfter", false, true, false, false},
                                           MidFrameCase{"OffFromBefore", true, false, false, false},
                                           MidFrameCase{"OffFromAfter", false, false, false, true},
                                           MidFrameCase{"ObjectOnFromBefore", true, true, true, true},
                                           MidFrameCase{"ObjectOffFromBefore", true, false, true, false}),
                         [](const ::testing::TestParamInfo<MidFrameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FrameListsTest, StepsAClassDoesNotHaveAreNotCalledAndInheritedOnesAre) {
    world.createObject("o").addComponent<OnlyLate>();
    world.createObject("p").addComponent<InheritsUpdate>();
    world.step();
    journal().clear();
    world.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"base-update", "late-only"}));
}

TEST_F(FrameListsTest, TypeWalkFollowsEveryWayAComponentComesAndGoes) {
    GameObject& parent = world.createObject("parent");
    GameObject& child = world.createObject("child", &parent);
    Tick& plain = parent.addComponent<Tick>();
    parent.addComponent<Other>();
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&plain}));

    // Added after the first walk, derived classes included; other types never.
    LoudTick& loud = child.addComponent<LoudTick>();
    Tick& later = world.createObject("later").addComponent<Tick>();
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&plain, &loud, &later}));

    plain.setEnabled(false);
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&loud, &later}));
    parent.setActive(false);  // the child goes with its parent
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&later}));
    plain.setEnabled(true);
    parent.setActive(true);
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&plain, &loud, &later}));

    world.destroy(loud);                // removed at once
    world.destroy(later.gameObject());  // its object is marked: skipped until it goes
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&plain}));
    world.step();
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&plain}));
}

// Membership is worked out once per class: a class met before a list existed is still asked
// about that list when its next component comes, and a class in one list is not put in another.
TEST_F(FrameListsTest, TypeWalksMadeAtDifferentTimesEachTakeTheirClassesOnly) {
    auto others = [&] {
        std::vector<const Other*> seen;
        world.forEachActive<Other>([&](Other& o) { seen.push_back(&o); });
        return seen;
    };
    Other& early = world.createObject("early").addComponent<Other>();
    LoudTick& loud = world.createObject("loud").addComponent<LoudTick>();
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&loud}));
    Other& middle = world.createObject("middle").addComponent<Other>();  // met before Other's walk
    EXPECT_EQ(others(), (std::vector<const Other*>{&early, &middle}));

    Other& late = world.createObject("late").addComponent<Other>();
    LoudTick& loud2 = world.createObject("loud2").addComponent<LoudTick>();
    Tick& plain = world.createObject("plain").addComponent<Tick>();
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&loud, &loud2, &plain}));
    EXPECT_EQ(others(), (std::vector<const Other*>{&early, &middle, &late}));
}

TEST_F(FrameListsTest, TypeWalkVisitsWhatItsVisitorAddsAndSkipsWhatItRemoves) {
    Tick& first = world.createObject("first").addComponent<Tick>();
    Tick& second = world.createObject("second").addComponent<Tick>();
    std::vector<const Tick*> seen;
    const Tick* added = nullptr;
    world.forEachActive<Tick>([&](Tick& t) {
        seen.push_back(&t);
        if (&t == &first) {
            second.setEnabled(false);
            added = &world.createObject("new").addComponent<Tick>();
        }
    });
    EXPECT_EQ(seen, (std::vector<const Tick*>{&first, added}));
    second.setEnabled(true);
    EXPECT_EQ(ticks(), (std::vector<const Tick*>{&first, &second, added}));
}

struct WalkChangeCase {
    const char* name;
    int startsOff;  // the tick that starts disabled (-1: none)
    int at;         // the tick whose visit changes the list
    // The change, given the five ticks; it may walk the list itself through walk().
    std::function<void(const std::vector<Tick*>&, const std::function<void()>& walk)> change;
    std::vector<int> visits;  // ticks visited, by index; 5 for a new one, 10 + i in a nested walk
};

void PrintTo(const WalkChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class WalkChange : public FrameListsTest, public ::testing::WithParamInterface<WalkChangeCase> {};

// Five ticks in a row; visiting one changes the list. Every member present when the walk reaches
// its place is visited once, in order, whatever came or went before or behind it.
TEST_P(WalkChange, EachMemberPresentAtItsPlaceIsVisitedOnceInOrder) {
    const WalkChangeCase& c = GetParam();
    std::vector<Tick*> ticks;
    for (int i = 0; i < 5; ++i)
        ticks.push_back(&world.createObject("t" + std::to_string(i)).addComponent<Tick>());
    if (c.startsOff >= 0) ticks[static_cast<size_t>(c.startsOff)]->setEnabled(false);
    auto indexOf = [&](const Tick& t) {
        const auto at = std::find(ticks.begin(), ticks.end(), &t);
        return at == ticks.end() ? 5 : static_cast<int>(at - ticks.begin());
    };
    std::vector<int> visits;
    bool changed = false;
    const std::function<void()> nestedWalk = [&] {
        world.forEachActive<Tick>([&](Tick& t) { visits.push_back(10 + indexOf(t)); });
    };
    world.forEachActive<Tick>([&](Tick& t) {
        visits.push_back(indexOf(t));
        if (changed || indexOf(t) != c.at) return;
        changed = true;
        c.change(ticks, nestedWalk);
    });
    EXPECT_EQ(visits, c.visits);
    // The next walk sees the list as the change left it, with no holes or repeats.
    visits.clear();
    changed = true;
    nestedWalk();
    std::vector<int> after;
    for (int i = 0; i < 5; ++i)
        if (ticks[static_cast<size_t>(i)]->enabled()) after.push_back(10 + i);
    if (world.findObject("new")) after.push_back(15);
    EXPECT_EQ(visits, after);
}

void disable(Tick* t) {
    t->setEnabled(false);
}
void enable(Tick* t) {
    t->setEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkChange,
    ::testing::Values(
        WalkChangeCase{"RemoveAhead", -1, 1, [](auto& t, auto&) { disable(t[3]); }, {0, 1, 2, 4}},
        WalkChangeCase{"RemoveBehind", -1, 3, [](auto& t, auto&) { disable(t[1]); }, {0, 1, 2, 3, 4}},
        WalkChangeCase{"RemoveItself", -1, 2, [](auto& t, auto&) { disable(t[2]); }, {0, 1, 2, 3, 4}},
        WalkChangeCase{"AddAhead", 3, 1, [](auto& t, auto&) { enable(t[3]); }, {0, 1, 2, 3, 4}},
        WalkChangeCase{"AddBehind", 1, 3, [](auto& t, auto&) { enable(t[1]); }, {0, 2, 3, 4}},
        WalkChangeCase{"RemoveAndRestoreAhead",
                       -1,
                       1,
                       [](auto& t, auto&) {
                           disable(t[3]);
                           enable(t[3]);
                       },
                       {0, 1, 2, 3, 4}},
        WalkChangeCase{"RemoveBehindThenAddAhead",
                       4,
                       2,
                       [](auto& t, auto&) {
                           disable(t[0]);
                           enable(t[4]);
                       },
                       {0, 1, 2, 3, 4}},
        WalkChangeCase{
            "NewComponentAtTheEnd",
            -1,
            2,
            [](auto& t, auto&) { t[0]->world().createObject("new").template addComponent<Tick>(); },
            {0, 1, 2, 3, 4, 5}},
        WalkChangeCase{"NestedWalkOverAHole",
                       -1,
                       1,
                       [](auto& t, auto& walk) {
                           disable(t[2]);
                           walk();
                       },
                       {0, 1, 10, 11, 13, 14, 3, 4}},
        WalkChangeCase{"NestedWalkAddsBehindTheOuter",
                       0,
                       2,
                       [](auto& t, auto& walk) {
                           walk();
                           enable(t[0]);
                           walk();
                       },
                       {1, 2, 11, 12, 13, 14, 10, 11, 12, 13, 14, 3, 4}}),
    [](const ::testing::TestParamInfo<WalkChangeCase>& info) { return std::string(info.param.name); });

TEST_F(FrameListsTest, ASceneLoadEmptiesEveryList) {
    world.scenes().set(1, "other", [](World& w, std::string&) {
        w.createObject("fresh").addComponent<Recorder>("fresh");
        return true;
    });
    world.createObject("old").addComponent<Recorder>("old");
    world.createObject("old-tick").addComponent<Tick>();
    ASSERT_EQ(ticks().size(), 1u);
    world.loadScene(1);
    world.step();
    EXPECT_TRUE(ticks().empty());
    EXPECT_EQ(updatesOfOneFrame(), (std::vector<std::string>{"fresh:update"}));
}

}  // namespace
