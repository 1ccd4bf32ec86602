// Objects, finding, templates and destruction with generation-checked references.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using coretest::journal;
using coretest::Recorder;
using engine::GameObject;
using engine::World;

namespace {

// Has no state and overrides no step, so tests built on it look only at lookup and references and
// leave the journal untouched.
class Marker : public engine::Component {};

class ObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The journal is one static vector shared by the whole process, so without this the exact
        // comparisons below would also see entries left by an earlier test.
        journal().clear();
        world.startAt(0);
    }
    World world;
};

TEST_F(ObjectsTest, DestroyedObjectGoesAtEndOfFrameAndEveryReferenceReadsAbsent) {
    GameObject& door = world.createObject("door");
    // The knob sits under the door and only the door is destroyed, so the checks on the knob and
    // its recorder show that destruction reaches down the hierarchy.
    GameObject& knob = world.createObject("knob", &door);
    Recorder& r = knob.addComponent<Recorder>("knob");
    engine::ObjectRef doorRef(&door);
    engine::Ref<Recorder> recorderRef(&r);

    // Destroys its victim from inside an update and looks the door up by name straight after,
    // which catches the moment between the destroy call and the end of the frame.
    struct Destroyer : engine::Component {
        GameObject* victim;
        bool stillThereInFrame = false;
        explicit Destroyer(GameObject* v) : victim(v) {}
        void update() override {
            if (!victim) return;
            world().destroy(*victim);
            stillThereInFrame = world().findObject("door") != nullptr;
            // Cleared after the one destroy call, so a further update returns early instead of
            // dereferencing a pointer to an object that is gone.
            victim = nullptr;
        }
    };
    auto& d = world.createObject("destroyer").addComponent<Destroyer>(&door);
    world.step();
    EXPECT_TRUE(d.stillThereInFrame);
    EXPECT_FALSE(doorRef);
    EXPECT_EQ(recorderRef.get(), nullptr);
    EXPECT_EQ(world.findObject("knob"), nullptr);
    EXPECT_EQ(journal().back(), "knob:destroy");
}

TEST_F(ObjectsTest, ReferenceToAReusedSlotStaysAbsent) {
    GameObject& first = world.createObject("first");
    engine::ObjectRef ref(&first);
    world.destroy(first);
    // The slot is freed at the end of the frame, so the step has to come before the second object
    // is created for it to land there.
    world.step();
    GameObject& second = world.createObject("second");  // reuses the freed slot
    // Confirms that the slot really was reused. Both ids now share an index, so only the
    // generation can tell the old reference from the new object.
    EXPECT_EQ(second.id().index, ref.id().index);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectsTest, ReferenceFromAnEarlierWorldReadsAbsent) {
    engine::ObjectRef ref(&world.createObject("old"));
    EXPECT_TRUE(ref);
    // Ends the world and builds another in the same storage, so the reference's old world and the
    // new one share an address. The fixture's own teardown later destroys the new one.
    world.~World();
    new (&world) World();
    world.createObject("new");
    EXPECT_FALSE(ref);
}

TEST_F(ObjectsTest, FindByNameAndTagSeesActiveObjectsOnly) {
    GameObject& a = world.createObject("lamp");
    a.setTag("Switch");
    GameObject& b = world.createObject("lamp");
    b.setTag("Switch");
    // The inactive lamp is the one created first, so a search that ignored the active state would
    // return it instead of b.
    a.setActive(false);
    EXPECT_EQ(world.findObject("lamp"), &b);
    EXPECT_EQ(world.findObjectsWithTag("Switch"), (std::vector<GameObject*>{&b}));
    b.setActive(false);
    EXPECT_EQ(world.findObject("lamp"), nullptr);
    EXPECT_EQ(world.findObjectWithTag("Switch"), nullptr);
    // With both lamps inactive this search still finds one, and it is the earlier created of the
    // two.
    EXPECT_EQ(world.findObjectIncludingInactive("lamp"), &a);
}

TEST_F(ObjectsTest, ComponentLookupOnObjectAndInScene) {
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b");
    Marker& onB = b.addComponent<Marker>();
    // Two components of one type on one object pin down the order: single lookups give the first
    // added, and findAll lists both in the order they were added.
    Marker& onB2 = b.addComponent<Marker>();
    EXPECT_EQ(a.getComponent<Marker>(), nullptr);
    EXPECT_EQ(b.getComponent<Marker>(), &onB);
    EXPECT_EQ(world.findFirst<Marker>(), &onB);
    EXPECT_EQ(world.findAll<Marker>(), (std::vector<Marker*>{&onB, &onB2}));
    b.setActive(false);
    EXPECT_EQ(world.findFirst<Marker>(), nullptr);
    // The true argument lets the search see components on inactive objects; the same call without
    // it has just returned null.
    EXPECT_EQ(world.findFirst<Marker>(true), &onB);
}

TEST_F(ObjectsTest, DestroyingOneComponentLeavesItsObject) {
    GameObject& a = world.createObject("a");
    Marker& m = a.addComponent<Marker>();
    engine::Ref<Marker> ref(&m);
    world.destroy(m);
    // Checked before any step: the reference and the lookup both lose the component as soon as
    // destroy returns, while the object's component list is checked only after the frame ends.
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.getComponent<Marker>(), nullptr);
    world.step();
    EXPECT_TRUE(a.components().empty());
    EXPECT_EQ(world.findObject("a"), &a);
}

// Builds a small hierarchy, a root with a recorder and one child, and returns the root. The
// template sets no position for the root, since instantiate is given the place and rotation.
class RockTemplate : public engine::ObjectTemplate {
  public:
    GameObject* build(World& w) const override {
        GameObject& rock = w.createObject("Rock");
        rock.addComponent<Recorder>("rock");
        // The offset is along y, the axis of the 90 degree turn in the test below, so the turn
        // leaves it alone: a root at (5, 0, 0) puts the shard at (5, 1, 0).
        w.createObject("Shard", &rock).transform().setLocalPosition({0, 1, 0});
        return &rock;
    }
};

TEST_F(ObjectsTest, InstantiateBuildsAtThePlaceAndRunsCreationSteps) {
    RockTemplate tmpl;
    GameObject* rock = world.instantiate(tmpl, {5, 0, 0}, engine::eulerToQuat({0, 90, 0}));
    ASSERT_NE(rock, nullptr);
    // Awake and enable have run by the time instantiate returns. The exact comparison also shows
    // that start has not; it becomes entry 2 in the step further down.
    EXPECT_EQ(journal(), (std::vector<std::string>{"rock:awake", "rock:enable"}));
    const engine::Vec3 shard = world.findObject("Shard")->transform().position();
    EXPECT_NEAR(shard.x, 5.f, 1e-5f);
    EXPECT_NEAR(shard.y, 1.f, 1e-5f);
    world.step();
    EXPECT_EQ(journal()[2], "rock:start");
}

TEST_F(ObjectsTest, DeactivationDisablesAndReactivationEnablesWithoutSecondAwake) {
    GameObject& o = world.createObject("o");
    o.addComponent<Recorder>("o");
    world.step();
    // Awake, enable and start are already past here, so clearing leaves just what the two
    // setActive calls write, and a second awake would break the comparison.
    journal().clear();
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"o:disable", "o:enable"}));
}

}  // namespace

namespace {

TEST(ComponentRemoval, RemovedComponentGetsItsDestroyStepAtEndOfFrame) {
    coretest::journal().clear();
    World world;
    world.startAt(0);
    GameObject& o = world.createObject("o");
    Recorder& r = o.addComponent<Recorder>("lone");
    world.destroy(r);
    // The destroy call alone must not run the destroy step; that waits for the end of the frame.
    EXPECT_TRUE(coretest::journal().back() != "lone:destroy");
    world.step();
    EXPECT_EQ(coretest::journal().back(), "lone:destroy");
    // Looking at the last entry would not notice a step that ran twice, so the entries are counted
    // as well.
    EXPECT_EQ(std::count(coretest::journal().begin(), coretest::journal().end(), "lone:destroy"), 1);
}

TEST(ComponentRemoval, ComponentRemovedWithItsObjectInOneFrameGetsOneDestroyStep) {
    coretest::journal().clear();
    World world;
    world.startAt(0);
    GameObject& o = world.createObject("o");
    Recorder& r = o.addComponent<Recorder>("both");
    world.destroy(r);
    // The component is now due to go twice over, by its own removal and with its object, yet its
    // destroy step may run once only.
    world.destroy(o);
    world.step();
    EXPECT_EQ(std::count(coretest::journal().begin(), coretest::journal().end(), "both:destroy"), 1);
}

}  // namespace

namespace {

// Every way a referenced component can go; its reference must read as null at once and stay
// null after the end of the frame frees it (a stale read would touch freed memory).
struct Departure {
    const char* name;
    // A plain function pointer is enough because the cases below capture nothing. Each case gets
    // all four arguments and uses the ones it needs.
    void (*leave)(World& world, GameObject& parent, GameObject& holder, Marker& marker);
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const Departure& c, std::ostream* os) {
    *os << c.name;
}

class ComponentDeparture : public ::testing::TestWithParam<Departure> {};

TEST_P(ComponentDeparture, StaleReferenceReadsAsNullAndAFreshOneDoesNot) {
    World world;
    world.startAt(0);
    GameObject& parent = world.createObject("parent");
    GameObject& holder = world.createObject("holder", &parent);
    Marker& marker = holder.addComponent<Marker>();
    engine::Ref<Marker> ref(&marker);
    // Made from the derived reference rather than from the component, so it checks that a
    // converted reference loses its target along with the one it came from.
    engine::Ref<engine::Component> asBase(ref);
    GetParam().leave(world, parent, holder, marker);
    world.step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(asBase);
    // Entered when the holder outlived its component. A new marker is then added, and the old
    // reference must stay absent even if the new one lies at the same address.
    if (GameObject* survivor = world.findObject("holder")) {
        Marker& next = survivor->addComponent<Marker>();  // may take the freed address
        EXPECT_FALSE(ref);
        EXPECT_TRUE(engine::Ref<Marker>(&next));
    }
}

// The name of each case becomes the suffix of its test, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, ComponentDeparture,
    ::testing::Values(
        Departure{"ComponentRemoved", [](World& w, GameObject&, GameObject&, Marker& m) { w.destroy(m); }},
        Departure{"ObjectDestroyed", [](World& w, GameObject&, GameObject& h, Marker&) { w.destroy(h); }},
        Departure{"ParentDestroyed", [](World& w, GameObject& p, GameObject&, Marker&) { w.destroy(p); }},
        Departure{"ComponentThenObject",
                  [](World& w, GameObject&, GameObject& h, Marker& m) {
                      // The object is destroyed while its component is already on the way out, so
                      // the component is reached twice in one frame.
                      w.destroy(m);
                      w.destroy(h);
                  }},
        Departure{"SceneLoaded", [](World& w, GameObject&, GameObject&, Marker&) { w.loadScene(0); }}),
    [](const ::testing::TestParamInfo<Departure>& info) { return std::string(info.param.name); });

TEST(ComponentReference, RemovingAnEarlierComponentKeepsALaterOneReachable) {
    World world;
    world.startAt(0);
    GameObject& o = world.createObject("o");
    Marker& first = o.addComponent<Marker>();
    Marker& second = o.addComponent<Marker>();
    engine::Ref<Marker> ref(&second);
    EXPECT_TRUE(ref);
    // Moves the second marker from position 1 to position 0 in the component list, so a reference
    // that relied on the position would miss it or find the wrong one.
    world.destroy(first);
    world.step();  // the list shifts: the later component now sits first
    EXPECT_EQ(ref.get(), &second);
}

TEST(ComponentReference, ReferenceOutlivingItsWorldReadsAsNull) {
    // An optional lets the test end the world by hand while the reference is still in scope.
    std::optional<World> world(std::in_place);
    world->startAt(0);
    Marker& m = world->createObject("o").addComponent<Marker>();
    engine::Ref<Marker> ref(&m);
    world.reset();
    EXPECT_FALSE(ref);
    World next;
    next.startAt(0);
    // Repeats the layout of the ended world, one object with one marker, so a reference matched by
    // position alone would wrongly come back to life.
    next.createObject("o").addComponent<Marker>();
    EXPECT_FALSE(ref);
}

}  // namespace

// Objects that join a dying hierarchy, or are destroyed by a destroy step, within the frame of
// the destruction: each goes with the rest, gets its destroy step once, and stops updating.
namespace {

// A component whose destroy step runs a late action (a handler tearing something else down).
class OnDestroy : public engine::Component {
  public:
    std::function<void(World&)> action;
    void onDestroy() override {
        // The action is assigned after the component is added, and calling an empty std::function
        // throws, so a component without one does nothing.
        if (action) action(world());
    }
};

struct LateJoiner {
    const char* name;
    // Given the world, the dying object and the bystander: makes the bystander's fate hang on it.
    std::function<void(World&, GameObject& dying, GameObject& bystander)> join;
};

void PrintTo(const LateJoiner& c, std::ostream* os) {
    *os << c.name;
}

class LateJoinerTest : public ::testing::TestWithParam<LateJoiner> {};

TEST_P(LateJoinerTest, GoesWithTheDestroyedObject) {
    journal().clear();
    World world;
    world.startAt(0);
    GameObject& dying = world.createObject("dying");
    GameObject& bystander = world.createObject("bystander");
    bystander.addComponent<Recorder>("bystander");  // writes its steps to the journal
    // Lets the bystander live through a normal frame first, so it is an ordinary running object
    // when its fate is tied to the dying one.
    world.step();
    engine::ObjectRef ref(&bystander);
    GetParam().join(world, dying, bystander);
    world.step();
    world.step();  // one more frame: anything left for later has gone by now
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "bystander:destroy"), 1);
    // Searching backwards finds the latest destroy entry, and the range from rbegin to it holds
    // whatever was written afterwards. With "update, destroy" that range is empty and the search
    // returns last; with "destroy, update" it finds the update and the check fails.
    const auto last = std::find(journal().rbegin(), journal().rend(), "bystander:destroy");
    EXPECT_EQ(std::find(journal().rbegin(), last, "bystander:update"), last)
        << "updated after its destroy step";
}

INSTANTIATE_TEST_SUITE_P(
    Objects, LateJoinerTest,
    ::testing::Values(LateJoiner{"MovedUnderAnObjectDestroyedThisFrame",
                                 [](World& w, GameObject& dying, GameObject& b) {
                                     // The destroy call comes first, so the bystander joins a
                                     // hierarchy that is already condemned.
                                     w.destroy(dying);
                                     b.transform().setParent(&dying.transform(), false);
                                 }},
                      LateJoiner{"MovedUnderItsGrandparentsDestroyedChild",
                                 [](World& w, GameObject& dying, GameObject& b) {
                                     // The child exists before the destroy call and goes with its
                                     // parent. The bystander then joins under the child, one level
                                     // below the object that was named in the call.
                                     GameObject& child = w.createObject("child", &dying);
                                     w.destroy(dying);
                                     b.transform().setParent(&child.transform(), false);
                                 }},
                      LateJoiner{"DestroyedByAnotherObjectsDestroyStep",
                                 [](World& w, GameObject& dying, GameObject& b) {
                                     // The action runs in a later step, after this lambda has
                                     // returned. The captured reference still names the bystander
                                     // itself, which the world owns. Its destruction is thus asked
                                     // for while destroy steps are already running.
                                     dying.addComponent<OnDestroy>().action = [&b](World& world) {
                                         world.destroy(b);
                                     };
                                     w.destroy(dying);
                                 }},
                      LateJoiner{"MovedUnderTheDyingObjectByItsDestroyStep",
                                 [](World& w, GameObject& dying, GameObject& b) {
                                     dying.addComponent<OnDestroy>().action = [&b, &dying](World&) {
                                         // The hierarchy grows while its own destroy step runs, so
                                         // a list of doomed objects gathered beforehand would not
                                         // contain the bystander.
                                         b.transform().setParent(&dying.transform(), false);
                                     };
                                     w.destroy(dying);
                                 }}),
    [](const ::testing::TestParamInfo<LateJoiner>& info) { return std::string(info.param.name); });

TEST(LateJoiner, ChildCreatedUnderAnObjectDestroyedThisFrameGoesWithIt) {
    World world;
    world.startAt(0);
    GameObject& dying = world.createObject("dying");
    world.step();
    world.destroy(dying);
    engine::ObjectRef child(&world.createObject("child", &dying));
    world.step();
    EXPECT_FALSE(child);
    // The search includes inactive objects, so a child that was merely switched off would not pass
    // as gone.
    EXPECT_EQ(world.findObjectIncludingInactive("child"), nullptr);
}

}  // namespace
