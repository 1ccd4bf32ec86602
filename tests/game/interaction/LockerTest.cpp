// Lock close-ups, peeking through doors, and the second padlock's presence.

#include "engine/core/Random.h"
#include "game/ghosts/IsAlive.h"
#include "game/interaction/LockerManager.h"
#include "game/interaction/Lockerinteract.h"
#include "game/interaction/Piecking.h"
#include "game/settings/Ingamesettingcontrol.h"
#include "tests/TestNames.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

class LockerTest : public ProbeScene {
  protected:
    void SetUp() override {
        ProbeScene::SetUp();
        settings = &world.createObject("settings").addComponent<game::Ingamesettingcontrol>();
        maincharact = objects("body", 2);
        hand = object("hand");
        textsloc = &world.createObject("textsloc").addComponent<engine::Label>();
        textsloc->text = "hint";
    }
    game::Lockerinteract& locker(float x = 0.f) {
        engine::GameObject& o = place("Locks", 2.f, "locker" + std::to_string(static_cast<int>(x)));
        o.transform().setPosition({x, 0.f, 2.f});
        auto& l = o.addComponent<game::Lockerinteract>();
        l.maincharact = maincharact;
        l.Disabler = objects("closeup", 2);
        l.ingamesettingcontrol = settings;
        l.textsloc = textsloc;
        l.interacts = probe;
        l.hand = hand;
        l.exitlocking = object("exit");
        return l;
    }
    static bool closeUp(const game::Lockerinteract& l) {
        return l.Disabler[0]->activeSelf() && l.Disabler[1]->activeSelf() && l.exitlocking->activeSelf() &&
               !l.hand->activeSelf() && !l.maincharact[0]->activeSelf() && !l.box->enabled();
    }
    static bool normalPlay(const game::Lockerinteract& l) {
        return !l.Disabler[0]->activeSelf() && !l.exitlocking->activeSelf() && l.hand->activeSelf() &&
               l.maincharact[0]->activeSelf() && l.box->enabled();
    }
    game::Ingamesettingcontrol* settings = nullptr;
    std::vector<engine::ObjectRef> maincharact;
    engine::ObjectRef hand;
    engine::Label* textsloc = nullptr;
};

TEST_F(LockerTest, ProbeOffersTheLockAndArmsIt) {
    auto& l = locker();
    setLanguage(4);
    world.step();
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(shownButtons(), "10000");
    EXPECT_EQ(slotText(3), "Попробовать открыть");
    EXPECT_TRUE(game::Interact::semigate);
    EXPECT_TRUE(normalPlay(l));
}

TEST_F(LockerTest, TouchEntersTheCloseUpAndASecondTouchLeavesWhileSemigateHolds) {
    auto& l = locker();
    place("Wall", 4.f, "wall");  // behind the locker: the ray meets it once the locker's collider is off
    world.step();
    tapAndStep(mainArea);
    EXPECT_TRUE(game::Lockerinteract::trying);
    world.step();
    EXPECT_TRUE(closeUp(l));
    EXPECT_EQ(textsloc->text, "");
    EXPECT_FALSE(settings->enabled());
    EXPECT_TRUE(game::Interact::semigate);
    tapAndStep(mainArea);
    EXPECT_FALSE(game::Lockerinteract::trying);
    world.step();
    EXPECT_TRUE(normalPlay(l));
    EXPECT_TRUE(settings->enabled());
}

TEST_F(LockerTest, AfterTheRayMeetsEmptySpaceOnlyTheExitControlLeaves) {
    auto& l = locker();
    world.step();
    tapAndStep(mainArea);
    world.stepFrames(2);  // collider off, nothing behind: a miss clears semigate
    ASSERT_FALSE(game::Interact::semigate);
    tapAndStep(mainArea);
    EXPECT_TRUE(game::Lockerinteract::trying);
    l.QuitLocking();
    world.step();
    EXPECT_TRUE(normalPlay(l));
}

TEST_F(LockerTest, TouchWhileTheLockerIsNotLookedAtDoesNothing) {
    locker();
    world.step();
    camera->transform().setPosition({20.f, 0.f, 0.f});
    place("Furniture", 2.f, "shelf").transform().setPosition({20.f, 0.f, 2.f});
    world.stepFrames(2);
    ASSERT_TRUE(game::Interact::semigate);
    tapAndStep(mainArea);
    EXPECT_FALSE(game::Lockerinteract::trying);
}

TEST_F(LockerTest, TryingOneLockerSwitchesEveryLockerToItsCloseUp) {
    auto& first = locker();
    auto& second = locker(30.f);
    world.step();
    tapAndStep(mainArea);
    world.step();
    EXPECT_TRUE(closeUp(first));
    EXPECT_TRUE(second.Disabler[0]->activeSelf());
    EXPECT_FALSE(second.box->enabled());
}

TEST_F(LockerTest, WhileRevivingTheLockersKeepTheirLook) {
    auto& l = locker();
    world.step();
    tapAndStep(mainArea);
    world.step();
    game::IsAlive::aliveagain = true;
    l.QuitLocking();
    world.stepFrames(3);
    EXPECT_TRUE(closeUp(l));
}

TEST_F(LockerTest, IsunlockRemovesTheLocker) {
    auto& l = locker();
    world.step();
    const engine::ObjectRef ref = l.gameObject().ref();
    l.Isunlock();
    world.step();
    EXPECT_FALSE(ref);
}

// --- peeking ---

class PeekTest : public ProbeScene {
  protected:
    game::Piecking& peekDoor() {
        engine::GameObject& o = place("Wall");
        auto& p = o.addComponent<game::Piecking>();
        p.maincharact = objects("body", 2);
        p.ghost = objects("ghost", 2);
        p.doorpick = object("doorpick");
        p.touchmanager = object("touchmanager");
        p.touchi = object("touchi");
        p.touchArea1 = area("peek", 1300, 100);
        p.range = 5.f;
        return p;
    }
};

TEST_F(PeekTest, MissingCameraFallsBackToTheMainCameraWithAWarning) {
    auto& p = peekDoor();
    world.step();
    EXPECT_EQ(p.currentCamera.get(), camera);
    EXPECT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_FALSE(p.doorpick->activeSelf());
}

TEST_F(PeekTest, OwnViewRayMakesThePeekAvailableAndATouchEntersIt) {
    auto& p = peekDoor();
    world.stepFrames(2);
    EXPECT_TRUE(p.iscontrolable);
    EXPECT_TRUE(p.touchi->activeSelf());
    tapAndStep(p.touchArea1.get());
    EXPECT_TRUE(p.ispicking);
    EXPECT_TRUE(p.doorpick->activeSelf());
    EXPECT_FALSE(p.touchmanager->activeSelf());
    EXPECT_FALSE(p.maincharact[1]->activeSelf());
    world.step();
    tapAndStep(p.touchArea1.get());
    EXPECT_FALSE(p.ispicking);
    EXPECT_FALSE(p.doorpick->activeSelf());
    EXPECT_TRUE(p.touchmanager->activeSelf());
}

TEST_F(PeekTest, ZeroRangeNeverMakesItselfAvailable) {
    auto& p = peekDoor();
    p.range = 0.f;
    world.stepFrames(3);
    EXPECT_FALSE(p.iscontrolable);
    EXPECT_FALSE(p.touchi->activeSelf());
}

TEST_F(PeekTest, EveryEntryAndExitDrawsWhichGhostShows) {
    auto& p = peekDoor();
    world.step();
    constexpr uint32_t kSeed = 20261223;
    world.random().setSeed(kSeed);
    engine::Random expected(kSeed);
    int sawFirst = 0, sawSecond = 0;
    for (int i = 0; i < 200; ++i) {
        const int draw = expected.uniformInt(0, 9);
        p.Onetime();
        ASSERT_EQ(p.Randomizer, draw);
        EXPECT_EQ(p.ispicking, i % 2 == 0);
        EXPECT_EQ(p.ghost[0]->activeSelf(), draw == 6) << "draw " << draw;
        EXPECT_EQ(p.ghost[1]->activeSelf(), draw == 1) << "draw " << draw;
        sawFirst += draw == 6;
        sawSecond += draw == 1;
    }
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
}

// --- the second padlock ---

struct PadlockCase {
    int gate1;  // -1: absent
    int gate4;
    bool shown;
};

class PadlockPresence : public ProbeScene, public ::testing::WithParamInterface<PadlockCase> {};

TEST_P(PadlockPresence, FollowsGatesOneAndFour) {
    const PadlockCase& c = GetParam();
    if (c.gate1 >= 0) prefs->setInt("Gate1", c.gate1);
    if (c.gate4 >= 0) prefs->setInt("Gate4", c.gate4);
    auto& manager = world.createObject("lockers").addComponent<game::LockerManager>();
    manager.padlock2 = object("padlock2", !c.shown);
    world.step();
    EXPECT_EQ(manager.padlock2->activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Gates, PadlockPresence,
                         ::testing::Values(PadlockCase{-1, -1, false}, PadlockCase{0, 0, false},
                                           PadlockCase{1, -1, true}, PadlockCase{1, 1, false},
                                           PadlockCase{2, 0, true}),
                         [](const auto& i) {
                             return testnames::numbers({{"Gate1", i.param.gate1}, {"Gate4", i.param.gate4}});
                         });

}  // namespace
}  // namespace interactiontest
