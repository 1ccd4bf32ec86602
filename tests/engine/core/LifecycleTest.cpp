// The frame order and the creation steps that the game's components rely on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/ClassField.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using coretest::journal;
using coretest::Recorder;
using engine::World;

namespace {

// A component with one class-level and one instance field, like a game state holder.
class Counter : public engine::Component {
  public:
    // One value shared by all Counters, starting at 7. Tests may leave it changed, because making
    // a new World puts 7 back.
    static inline engine::ClassField<int> shared{7};
    // Belongs to one component, so the Counter built by the next scene begins at 0 again.
    int own = 0;
};

// A service that writes each phase it is called at to the journal, "name:phase".
class PhaseProbe : public engine::System {
  public:
    PhaseProbe(std::string name, engine::PhaseSet phases) : name(std::move(name)), wanted(phases) {}
    std::string name;
    engine::PhaseSet wanted;
    // May be left empty, in which case onPhase just writes its journal line.
    std::function<void(World&)> atFirstCall;  // runs once, inside the first call
    engine::PhaseSet phases() const override { return wanted; }
    void onPhase(engine::FramePhase phase, World& world) override {
        static const char* const kNames[] = {"input", "physics", "after-update", "animation", "end"};
        // The phase's number is the index here, so the names must stay in the order of the
        // FramePhase values, with one name for each phase a probe can ask for.
        journal().push_back(name + ":" + kNames[static_cast<int>(phase)]);
        // The exchange empties the member before the callback runs, so a phase call made from
        // inside it could not start it again. The callback itself lives on as a temporary until it
        // returns.
        if (atFirstCall) std::exchange(atFirstCall, nullptr)(world);
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The journal is shared between tests, so lines left by an earlier one would break the exact
    // comparisons below.
    void SetUp() override { journal().clear(); }
    World world;
};

TEST_F(LifecycleTest, EveryFirstCreationStepRunsBeforeAnySecondStep) {
    world.scenes().set(0, "two", [](World& w, std::string&) {
        w.createObject("a").addComponent<Recorder>("a");
        auto& b = w.createObject("b");
        b.addComponent<Recorder>("b1");
        b.addComponent<Recorder>("b2");
        return true;
    });
    world.startAt(0);
    // Creation steps wait until the scene function has returned. Then awake and enable run as a
    // pair for each component in the order added, and the starts follow in a second pass, all
    // within startAt and before any frame.
    const std::vector<std::string> expected = {"a:awake",   "a:enable", "b1:awake", "b1:enable", "b2:awake",
                                               "b2:enable", "a:start",  "b1:start", "b2:start"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(LifecycleTest, InactiveObjectGetsNoStepsUntilFirstActivated) {
    engine::GameObject* sleeper = nullptr;
    world.scenes().set(0, "s", [&](World& w, std::string&) {
        sleeper = &w.createObject("sleeper");
        // Switched off while the scene is still being built, so the component added next has had
        // no awake when the three frames run.
        sleeper->setActive(false);
        sleeper->addComponent<Recorder>("z");
        return true;
    });
    world.startAt(0);
    world.stepFrames(3);
    EXPECT_TRUE(journal().empty());

    sleeper->setActive(true);
    // Activation runs awake and enable inside setActive itself, while start waits for the next
    // frame, where it comes just before the first update.
    EXPECT_EQ(journal(), (std::vector<std::string>{"z:awake", "z:enable"}));
    world.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"z:awake", "z:enable", "z:start", "z:update", "z:late"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWithItsParent) {
    engine::GameObject* parent = nullptr;
    world.scenes().set(0, "s", [&](World& w, std::string&) {
        parent = &w.createObject("parent");
        parent->setActive(false);
        w.createObject("child", parent).addComponent<Recorder>("c");
        return true;
    });
    world.startAt(0);
    // The plain findObject passes over objects that are inactive through a parent, as the check
    // below shows, so the child has to be fetched this way.
    engine::GameObject* child = world.findObjectIncludingInactive("child");
    // The child's own flag stays true. Only the state combined with its parent's is false, which
    // is why waking the parent is enough.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(world.findObject("child"), nullptr);
    parent->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(journal().front(), "c:awake");
}

TEST_F(LifecycleTest, LoadRequestedInAFrameHappensAfterThatFramesUpdates) {
    world.scenes().set(0, "first", [](World& w, std::string&) {
        w.createObject("early").addComponent<Recorder>("early");
        w.createObject("late").addComponent<Recorder>("late");
        return true;
    });
    world.scenes().set(1, "second", [](World& w, std::string&) {
        w.createObject("next").addComponent<Recorder>("next");
        return true;
    });
    world.startAt(0);
    journal().clear();
    // This only records the request: the scene index stays 0 until the step below has run its
    // updates and late updates.
    world.loadScene(1);
    EXPECT_EQ(world.sceneIndex(), 0);
    world.step();
    EXPECT_EQ(world.sceneIndex(), 1);
    // One step holds the whole change: both updates, both late updates, the old scene's destroys,
    // then the new scene's creation steps up to start. The new component's first update is left
    // for the following frame.
    const std::vector<std::string> expected = {"early:update", "late:update",   "early:late",
                                               "late:late",    "early:destroy", "late:destroy",
                                               "next:awake",   "next:enable",   "next:start"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(LifecycleTest, ClassFieldsSurviveALoadAndInstanceFieldsDoNot) {
    // Neither field ever holds -1, so a Reader whose start never ran would fail both checks.
    int seenShared = -1, seenOwn = -1;
    struct Reader : engine::Component {
        int* shared;
        int* own;
        Reader(int* s, int* o) : shared(s), own(o) {}
        // Start comes after the scene is fully built, so the Counter on the same object can be
        // found.
        void start() override {
            auto* c = gameObject().getComponent<Counter>();
            *shared = Counter::shared;
            *own = c->own;
        }
    };
    world.scenes().set(0, "a", [](World& w, std::string&) {
        w.createObject("c").addComponent<Counter>();
        return true;
    });
    world.scenes().set(1, "b", [&](World& w, std::string&) {
        auto& o = w.createObject("c");
        o.addComponent<Counter>();
        o.addComponent<Reader>(&seenShared, &seenOwn);
        return true;
    });
    world.startAt(0);
    Counter* c = world.findFirst<Counter>();
    Counter::shared = 42;
    c->own = 42;
    world.loadScene(1);
    world.step();
    EXPECT_EQ(seenShared, 42);
    EXPECT_EQ(seenOwn, 0);
}

TEST(WorldRestart, NewWorldReturnsClassFieldsToStartValues) {
    {
        // The 99 is written after this World is made, since making it resets the field. The block
        // then ends it before the second World exists.
        World first;
        Counter::shared = 99;
    }
    EXPECT_EQ(Counter::shared, 99);  // the value lives as long as the process
    World second;
    EXPECT_EQ(Counter::shared, 7);
}

TEST_F(LifecycleTest, ChangeMadeInTheFrameOfALoadIsSeenByTheNextScene) {
    // Like the story step: raised in the same frame as the load request.
    struct Raiser : engine::Component {
        // startAt runs no update, so the single step below raises the field once, from 7 to 8,
        // before the requested load takes place.
        void update() override {
            Counter::shared += 1;
            world().loadScene(1);
        }
    };
    int seen = 0;
    struct Reader : engine::Component {
        int* out;
        explicit Reader(int* o) : out(o) {}
        // Awake is the new scene's earliest step, so reading here shows the change was there
        // before any of its components ran.
        void awake() override { *out = Counter::shared; }
    };
    world.scenes().set(0, "a", [](World& w, std::string&) {
        w.createObject("r").addComponent<Raiser>();
        return true;
    });
    world.scenes().set(1, "b", [&](World& w, std::string&) {
        w.createObject("r").addComponent<Reader>(&seen);
        return true;
    });
    world.startAt(0);
    world.step();
    EXPECT_EQ(seen, 8);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    Recorder* r = nullptr;
    world.scenes().set(0, "s", [&](World& w, std::string&) {
        r = &w.createObject("o").addComponent<Recorder>("r");
        // The creation steps have not run yet at this point, so enable is never journalled. Awake
        // still comes, as it depends on the object being active and not on the component's flag.
        r->setEnabled(false);
        return true;
    });
    world.startAt(0);
    world.stepFrames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:awake"}));
    r->setEnabled(true);
    world.step();
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, TimeScaleHoldsGameTimeButNotFrames) {
    world.startAt(0);
    world.step();
    // Set after one frame of 1/60 s, so game time stays at 1/60 while the ten held frames bring
    // unscaled time to 11/60 and the frame count to 11.
    world.time().timeScale = 0.f;
    world.stepFrames(10);
    EXPECT_NEAR(world.time().time, 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(world.time().unscaledTime, 11.0 / 60.0, 1e-6);
    EXPECT_EQ(world.time().frameCount, 11u);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.f);
}

// Each service is called at the phases it asks for, in the order services were added, and the
// phases keep their places around the components' steps; a service added during a phase is
// called in that phase when it asks for it.
TEST_F(LifecycleTest, ServicesRunAtTheirPhasesInTheFramesOrder) {
    using engine::FramePhase;
    using engine::phaseBit;
    world.addSystem<PhaseProbe>("every", engine::kEveryPhase);
    PhaseProbe& input = world.addSystem<PhaseProbe>("input", phaseBit(FramePhase::Input));
    world.addSystem<PhaseProbe>("ends", phaseBit(FramePhase::Physics) | phaseBit(FramePhase::EndOfFrame));
    // An empty phase set: this probe must not appear in the journal at all.
    world.addSystem<PhaseProbe>("none", 0);
    // Adds a service while the input phase is still going through the list. The new one lands at
    // the end, behind "ends" and "none", and is reached in the same pass.
    input.atFirstCall = [](World& w) {
        w.addSystem<PhaseProbe>("late-input", phaseBit(FramePhase::Input) | phaseBit(FramePhase::Animation));
    };
    world.startAt(0);
    world.createObject("o").addComponent<Recorder>("r");
    // Drops the awake and enable that adding the component has already run. Its start is still due
    // and shows up in the step.
    journal().clear();
    world.step();
    // Physics comes before start and update, after-update and animation fall between update and
    // late update, and the end phase closes the frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "every:input", "input:input", "late-input:input", "every:physics",
                             "ends:physics", "r:start", "r:update", "every:after-update", "every:animation",
                             "late-input:animation", "r:late", "every:end", "ends:end"}));
}

}  // namespace
