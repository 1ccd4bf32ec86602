// Lock close-ups, peeking through doors, and the second padlock's presence.

#include <ostream>
#include <string>

#include "engine/core/Random.h"
#include "game/ghosts/IsAlive.h"
#include "game/interaction/Gatenum.h"
#include "game/interaction/LockerManager.h"
#include "game/interaction/Lockerinteract.h"
#include "game/interaction/Piecking.h"
#include "game/items/Padlock.h"
#include "game/items/Padstringtype.h"
#include "game/settings/Ingamesettingcontrol.h"
#include "tests/TestNames.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

class LockerTest : public ProbeScene {
  protected:
    // The body parts, hand, label and settings are made once and shared by every locker that a
    // test builds, so what one locker switches shows up for the others too.
    void SetUp() override {
        ProbeScene::SetUp();
        settings = &world.createObject("settings").addComponent<game::Ingamesettingcontrol>();
        maincharact = objects("body", 2);
        hand = object("hand");
        textsloc = &world.createObject("textsloc").addComponent<engine::Label>();
        // Any text but an empty one will do: entering the close-up must clear it, and that has to
        // be visible.
        textsloc->text = "hint";
    }
    // Builds a fully wired locker. The close-up objects and the exit are its own and the rest is
    // shared. At x = 0 it stands in front of the camera; at 30 it is far off the view ray.
    game::Lockerinteract& locker(float x = 0.f) {
        // The fraction of x is cut off, so lockers need different whole numbers to get different
        // names.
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
    // Holds only when all the switches have been made: the close-up and exit are on, while the
    // hand, the body and the locker's own collider are off.
    static bool closeUp(const game::Lockerinteract& l) {
        return l.Disabler[0]->activeSelf() && l.Disabler[1]->activeSelf() && l.exitlocking->activeSelf() &&
               !l.hand->activeSelf() && !l.maincharact[0]->activeSelf() && !l.box->enabled();
    }
    // Not simply the negation of closeUp: a locker that has switched only some of its parts fails
    // both checks.
    static bool normalPlay(const game::Lockerinteract& l) {
        return !l.Disabler[0]->activeSelf() && !l.exitlocking->activeSelf() && l.hand->activeSelf() &&
               l.maincharact[0]->activeSelf() && l.box->enabled();
    }
    game::Ingamesettingcontrol* settings = nullptr;
    std::vector<engine::ObjectRef> maincharact;
    engine::ObjectRef hand;
    engine::Label* textsloc = nullptr;
};

// Looking is enough to set semigate. The locker itself does not change until a touch comes.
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
    // The touch sets only the class-wide flag; the switch of objects is checked one frame later.
    world.step();
    EXPECT_TRUE(closeUp(l));
    EXPECT_EQ(textsloc->text, "");
    EXPECT_FALSE(settings->enabled());
    // The ray now passes through the locker to the wall. That hit is no miss, so semigate survives
    // and the next touch can leave.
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
    // The same touch that leaves in the test above is ignored here, because semigate is down.
    // QuitLocking does not depend on it.
    tapAndStep(mainArea);
    EXPECT_TRUE(game::Lockerinteract::trying);
    l.QuitLocking();
    world.step();
    EXPECT_TRUE(normalPlay(l));
}

TEST_F(LockerTest, TouchWhileTheLockerIsNotLookedAtDoesNothing) {
    locker();
    world.step();
    // The camera moves away, but the shelf gives the ray something to hit, so semigate stays up.
    // The touch can then fail only because the locker is no longer looked at.
    camera->transform().setPosition({20.f, 0.f, 0.f});
    place("Furniture", 2.f, "shelf").transform().setPosition({20.f, 0.f, 2.f});
    world.stepFrames(2);
    ASSERT_TRUE(game::Interact::semigate);
    tapAndStep(mainArea);
    EXPECT_FALSE(game::Lockerinteract::trying);
}

// trying belongs to the class, not to one locker, so the second locker switches too although it is
// 30 units away and was never looked at.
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

// Both lockers see the same touch while both are armed. If each acted on it, the first would leave
// and the second could enter again, so the flag must end up false.
TEST_F(LockerTest, WithTwoLockersOneTouchLeavesTheCloseUp) {
    auto& first = locker();
    auto& second = locker(30.f);
    place("Wall", 4.f, "wall");
    world.step();
    tapAndStep(mainArea);
    world.step();
    ASSERT_TRUE(first.isunlocking && second.isunlocking) << "both are armed in the close-up";
    tapAndStep(mainArea);
    EXPECT_FALSE(game::Lockerinteract::trying);
    world.step();
    EXPECT_TRUE(normalPlay(first));
    EXPECT_TRUE(normalPlay(second));
}

// QuitLocking ends the try, but while aliveagain is set the lockers do not switch back, even after
// three frames.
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
    // Taken before the removal. After the step l refers to a destroyed object and must not be
    // used.
    const engine::ObjectRef ref = l.gameObject().ref();
    l.Isunlock();
    world.step();
    EXPECT_FALSE(ref);
}

// --- two locks in one scene: the keypad types into the lock whose close-up is open ---

class TwoLocksTest : public LockerTest {
  protected:
    // The codes have the same length and differ only in the second digit, so a digit sent to the
    // wrong lock would show. The gate is built first, which makes it the default lock when no
    // close-up is open.
    void SetUp() override {
        LockerTest::SetUp();
        gate = &lockWithCode(0.f, "1267", 1);
        locker2 = &lockWithCode(30.f, "1967", 4);
        // The keys are stored in digit order, so that a key's index equals its digit. The helper
        // that types relies on this.
        for (char digit : std::string("0123456789")) {
            auto& key = world.createObject(std::string("key") + digit).addComponent<game::Padstringtype>();
            key.keyValue = std::string(1, digit);
            keys.push_back(&key);
        }
        place("Wall", 4.f, "wall");
        world.step();
    }
    // Puts the padlock on the locker's own object and links the two, which ties key presses to the
    // close-up that is open. The input limit is the length of the code, four here.
    game::Padlock& lockWithCode(float x, const std::string& code, int gateNumber) {
        game::Lockerinteract& close = locker(x);
        auto& lock = close.gameObject().addComponent<game::Padlock>();
        lock.correctPasscode = code;
        lock.maxInputLength = static_cast<int>(code.size());
        lock.numberofgate = gateNumber;
        lock.gateopen = objects("looks" + code, 2);
        lock.lockerinteract = &close;
        return lock;
    }
    /// Looks at the lock standing at x and touches the action area.
    void openCloseUpAt(float x) {
        camera->transform().setPosition({x, 0.f, 0.f});
        world.stepFrames(2);
        tapAndStep(mainArea);
        world.step();
        // A fatal check inside a helper leaves only the helper. The calling test would go on after
        // a failure.
        ASSERT_TRUE(game::Lockerinteract::trying);
    }
    // The text may hold digits only, as each character less '0' is used as an index: '7' gives key
    // 7. The keys are pressed directly, so no frame passes between digits.
    void type(const std::string& digits) {
        for (char d : digits) keys[static_cast<size_t>(d - '0')]->Pressed();
    }
    game::Padlock* gate = nullptr;
    game::Padlock* locker2 = nullptr;
    std::vector<game::Padstringtype*> keys;
};

// With no close-up open there is no lock to choose by, so the presses go to the one that Instance
// names.
TEST_F(TwoLocksTest, BothStayLiveAndTheFirstTakesPressesOutsideAnyCloseUp) {
    EXPECT_TRUE(locker2->gameObject().activeSelf());
    EXPECT_EQ(game::Padlock::Instance->get(), gate);
    type("12");
    EXPECT_EQ(gate->currentInput, "12");
    EXPECT_EQ(locker2->currentInput, "");
}

TEST_F(TwoLocksTest, EachOpensOnlyWithItsOwnCodeInItsOwnCloseUp) {
    openCloseUpAt(30.f);
    type("1267");  // the gate's code, typed at the locker
    EXPECT_EQ(gate->currentInput, "");
    EXPECT_EQ(game::Gatenum::Gate_2.get(), 0);
    EXPECT_FALSE(locker2->isInvoking("Deleteme"));
    // Reading back just "196" also shows that the wrong full entry before it was cleared and not
    // kept in front.
    type("196");
    EXPECT_EQ(locker2->currentInput, "196");
    EXPECT_EQ(gate->currentInput, "") << "no tap reaches the other lock";
    type("7");
    EXPECT_TRUE(locker2->isInvoking("Deleteme"));
    EXPECT_FALSE(gate->isInvoking("Deleteme"));
    EXPECT_EQ(game::Gatenum::Gate_2.get(), 0);

    // trying is shared, so this close-up must be left before the other is opened. The locker still
    // exists here because its Deleteme call is only pending.
    locker2->gameObject().getComponent<game::Lockerinteract>()->QuitLocking();
    world.step();
    openCloseUpAt(0.f);
    type("1967");
    EXPECT_FALSE(gate->isInvoking("Deleteme"));
    type("1267");
    EXPECT_TRUE(gate->isInvoking("Deleteme"));
    // The gate was given number 1, and it is Gate_2 that rises. The locker, with number 4, left
    // this counter at 0.
    EXPECT_EQ(game::Gatenum::Gate_2.get(), 1);
}

TEST_F(TwoLocksTest, ALockerWithoutAPadlockTakesNoPresses) {
    auto& bare = locker(60.f);
    world.step();
    openCloseUpAt(60.f);
    // The bare locker is the one being tried, so the presses have no padlock to go to. They must
    // not fall back to the default lock, whose input stays empty.
    ASSERT_EQ(game::Lockerinteract::tried->get(), &bare);
    type("1267");
    EXPECT_EQ(gate->currentInput, "");
    EXPECT_EQ(game::Gatenum::Gate_2.get(), 0);
}

// --- peeking ---

class PeekTest : public ProbeScene {
  protected:
    // Sets everything but the camera, which the first test relies on. The door stands in front of
    // the main camera, within the range of 5.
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
    // Exactly one line, so the fallback warns once and nothing else is logged during start-up.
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
    // A frame between the taps makes the second one a landing of its own. It takes the same area
    // to go in and to come out.
    world.step();
    tapAndStep(p.touchArea1.get());
    EXPECT_FALSE(p.ispicking);
    EXPECT_FALSE(p.doorpick->activeSelf());
    EXPECT_TRUE(p.touchmanager->activeSelf());
}

// A ray without length reaches nothing, so the door straight ahead never makes the peek available.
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
    // Seeded after the first step, so that start-up draws cannot shift the sequence. A second
    // generator with the same seed then foretells each draw, provided nothing else draws inside
    // the loop, which is why no frame is stepped there.
    world.random().setSeed(kSeed);
    engine::Random expected(kSeed);
    int sawFirst = 0, sawSecond = 0;
    for (int i = 0; i < 200; ++i) {
        const int draw = expected.uniformInt(0, 9);
        p.Onetime();
        ASSERT_EQ(p.Randomizer, draw);
        // Each call toggles the peek: rounds 0, 2, 4 enter and rounds 1, 3, 5 leave, and both
        // directions draw again.
        EXPECT_EQ(p.ispicking, i % 2 == 0);
        EXPECT_EQ(p.ghost[0]->activeSelf(), draw == 6) << "draw " << draw;
        EXPECT_EQ(p.ghost[1]->activeSelf(), draw == 1) << "draw " << draw;
        sawFirst += draw == 6;
        sawSecond += draw == 1;
    }
    // Makes sure the loop really met both ghosts. Each has one chance in ten, so about 20 of the
    // 200 draws are expected for either.
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
}

// --- the second padlock ---

struct PadlockCase {
    int gate1;  // -1: absent
    int gate4;
    bool shown;
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const PadlockCase& c) {
    return testnames::numbers({{"Gate1", c.gate1}, {"Gate4", c.gate4}});
}
void PrintTo(const PadlockCase& c, std::ostream* os) {
    *os << caseName(c);
}

class PadlockPresence : public ProbeScene, public ::testing::WithParamInterface<PadlockCase> {};

TEST_P(PadlockPresence, FollowsGatesOneAndFour) {
    const PadlockCase& c = GetParam();
    if (c.gate1 >= 0) prefs->setInt("Gate1", c.gate1);
    if (c.gate4 >= 0) prefs->setInt("Gate4", c.gate4);
    auto& manager = world.createObject("lockers").addComponent<game::LockerManager>();
    // Starts in the opposite state to the expected one, so the manager has to switch the padlock
    // in every case and cannot pass by doing nothing.
    manager.padlock2 = object("padlock2", !c.shown);
    world.step();
    EXPECT_EQ(manager.padlock2->activeSelf(), c.shown);
}

// The padlock shows once gate 1 has been counted and gate 4 has not. An absent key acts as 0, so
// {1, -1} shows it, and {2, 0} proves that counts above 1 qualify as well.
INSTANTIATE_TEST_SUITE_P(Gates, PadlockPresence,
                         ::testing::Values(PadlockCase{-1, -1, false}, PadlockCase{0, 0, false},
                                           PadlockCase{1, -1, true}, PadlockCase{1, 1, false},
                                           PadlockCase{2, 0, true}),
                         [](const auto& i) { return caseName(i.param); });

}  // namespace
}  // namespace interactiontest
