// The keypad padlock: the input cycle at its length limits, the right and wrong codes, the gate
// table, which padlock the keypad feeds, and taps turned into key presses through the keypad camera.

#include <limits>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/ghosts/CrosserManager.h"
#include "game/interaction/Gatenum.h"
#include "game/interaction/Lockerinteract.h"
#include "game/items/Padlock.h"
#include "game/items/Padstringtype.h"
#include "game/items/RaycastUnlock.h"
#include "game/state/StoryData.h"
#include "tests/TestNames.h"
#include "tests/game/items/ItemScene.h"

namespace itemstest {
namespace {

using game::Gatenum;
using game::Padlock;
using game::StoryData;

class PadlockTest : public ItemScene {
  protected:
    // The stage and the crosser count are set after the first step, so nothing done at creation
    // can change them. A right code must move them away from 4 and 3, and a wrong one must leave
    // them.
    void SetUp() override {
        ItemScene::SetUp();
        padlock = &makePadlock("padlock");
        world.step();
        StoryData::Story = 4;
        game::CrosserManager::nums = 3;
    }

    // Builds a padlock with all its fields wired but does not step, so the caller can still change
    // it and must step to finish its creation. The locker is a separate object because opening the
    // lock removes it while the padlock lives on.
    Padlock& makePadlock(const std::string& name) {
        engine::GameObject& locker = world.createObject(name + " locker");
        auto& close = locker.addComponent<game::Lockerinteract>();
        engine::GameObject& o = world.createObject(name);
        auto& p = o.addComponent<Padlock>();
        p.paneltrans = object(name + " panel");
        p.gateopen = objects(name + " gate", 3);
        p.audioSource = &withClip(o.addComponent<engine::AudioSource>());
        p.displayText = &world.createObject(name + " display").addComponent<engine::Label>();
        p.lockerinteract = &close;
        return p;
    }

    // The clip has neither name nor length, since the padlock tests only count how often it was
    // started.
    static engine::AudioSource& withClip(engine::AudioSource& source) {
        source.clip = std::make_shared<engine::AudioClip>();
        return source;
    }
    // Each byte becomes a key press of its own, so this works for ASCII keys only. Longer keys and
    // characters of several bytes go to KeyPressed directly.
    void type(const std::string& keys) {
        for (char k : keys) padlock->KeyPressed(std::string(1, k));
    }
    // Counts whole lines that are equal to the text, so a message with anything added does not
    // match.
    int logged(const std::string& line) const {
        int n = 0;
        for (const std::string& l : engine::Log::lines()) n += l == line;
        return n;
    }
    const std::string& display() const { return padlock->displayText->text; }

    Padlock* padlock = nullptr;
};

TEST_F(PadlockTest, StartsWithThePanelHiddenAsTheLivePadlock) {
    EXPECT_FALSE(padlock->paneltrans->activeSelf());
    EXPECT_EQ(Padlock::Instance->get(), padlock);
}

// The comparison waits for the full length of five. Four digits, although they begin the right
// code, therefore leave the log empty.
TEST_F(PadlockTest, FourDigitsStayOnTheDisplayWithoutAComparison) {
    type("2736");
    EXPECT_EQ(display(), "2736");
    EXPECT_EQ(padlock->currentInput, "2736");
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(PadlockTest, AWrongFifthDigitClearsAtOnceAndChangesNothingElse) {
    // Only the last digit differs from the right code 27365. The fifth press itself starts the
    // comparison; there is no enter key.
    type("27364");
    EXPECT_EQ(display(), "");
    EXPECT_EQ(logged("Incorrect passcode. Try again."), 1);
    EXPECT_FALSE(padlock->paneltrans->activeSelf());
    EXPECT_EQ(Gatenum::Gate_1.get(), 0);
    EXPECT_EQ(StoryData::Story.get(), 4);
    EXPECT_EQ(game::CrosserManager::nums.get(), 3);
    EXPECT_FALSE(padlock->isInvoking());
}

// Follows the opening through time. At once the display clears, the panel shows, the sound plays
// and the counters change. After about 5 s the keypad view ends and the gate objects switch; up to
// a second later the panel hides and the locker is destroyed.
TEST_F(PadlockTest, TheRightCodeOpensTheGateForGood) {
    // No close-up is opened in this test, so the flag is set by hand to make its later reset
    // visible.
    game::Lockerinteract::trying = true;
    // The reference is taken before the code is typed, because the lockerinteract pointer must not
    // be followed once its object is destroyed.
    const engine::ObjectRef locker = padlock->lockerinteract->gameObject().ref();
    type("27365");
    EXPECT_EQ(display(), "");
    EXPECT_TRUE(padlock->paneltrans->activeSelf());
    EXPECT_EQ(padlock->audioSource->playCount(), 1);
    EXPECT_EQ(Gatenum::Gate_1.get(), 1);
    EXPECT_EQ(StoryData::Story.get(), 5);
    EXPECT_EQ(game::CrosserManager::nums.get(), 0);

    stepSeconds(4.9f);
    EXPECT_TRUE(game::Lockerinteract::trying) << "still in the keypad view";
    stepSeconds(0.2f);
    EXPECT_FALSE(game::Lockerinteract::trying);
    // The three gate objects start active, so "010" means that the first and the last were
    // switched off and the middle one is showing.
    EXPECT_EQ(shown(padlock->gateopen), "010");
    EXPECT_TRUE(padlock->paneltrans->activeSelf());
    stepSeconds(1.f);
    EXPECT_FALSE(padlock->paneltrans->activeSelf());
    EXPECT_FALSE(locker) << "the lock's close-up is removed";
}

// A second right code does not replace the calls already waiting. It raises the counter again and
// queues its own pair, one second behind the first.
TEST_F(PadlockTest, TheRightCodeTwiceBeforeItOpensCountsTwice) {
    type("27365");
    stepSeconds(1.f);
    // Putting the stage back to 4 makes it visible that the second entry sets it to 5 again.
    StoryData::Story = 4;
    type("27365");
    EXPECT_EQ(Gatenum::Gate_1.get(), 2);
    EXPECT_EQ(StoryData::Story.get(), 5);
    // This is 5.1 s after the first code but only 4.1 s after the second, so the first unlock call
    // has run and the second has not.
    stepSeconds(4.1f);
    EXPECT_TRUE(padlock->isInvoking("UnlockDoorOrTriggerEvent")) << "the second pair is still due";
    EXPECT_TRUE(padlock->isInvoking("Deleteme"));
}

struct GateCase {
    int gate;
    // Expected Gate_1 to Gate_4 in that order, while the gate number counts from 0: gate 0 raises
    // Gate_1.
    int counters[4];
    int story;
};

std::string caseName(const GateCase& c) {
    return testnames::number("Gate", c.gate);
}
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << caseName(c);
}

class GateTable : public PadlockTest, public ::testing::WithParamInterface<GateCase> {};

// The counter and the stage depend on the gate number. Showing the panel, resetting nums and
// queueing Deleteme do not, and happen even for a number without a gate.
TEST_P(GateTable, TheGateDecidesTheCounterAndTheStage) {
    const GateCase& c = GetParam();
    padlock->numberofgate = c.gate;
    type("27365");
    EXPECT_EQ(Gatenum::Gate_1.get(), c.counters[0]);
    EXPECT_EQ(Gatenum::Gate_2.get(), c.counters[1]);
    EXPECT_EQ(Gatenum::Gate_3.get(), c.counters[2]);
    EXPECT_EQ(Gatenum::Gate_4.get(), c.counters[3]);
    EXPECT_EQ(StoryData::Story.get(), c.story);
    EXPECT_TRUE(padlock->paneltrans->activeSelf());
    EXPECT_EQ(game::CrosserManager::nums.get(), 0);
    EXPECT_TRUE(padlock->isInvoking("Deleteme"));
}

// Gate 2 raises its counter but leaves the stage at 4. The numbers 4 and -1, just outside the
// table, raise no counter and leave the stage alone.
INSTANTIATE_TEST_SUITE_P(Gates, GateTable,
                         ::testing::Values(GateCase{0, {1, 0, 0, 0}, 5}, GateCase{1, {0, 1, 0, 0}, 6},
                                           GateCase{2, {0, 0, 1, 0}, 4}, GateCase{3, {0, 0, 0, 1}, 7},
                                           GateCase{4, {0, 0, 0, 0}, 4}, GateCase{-1, {0, 0, 0, 0}, 4}),
                         [](const auto& info) { return caseName(info.param); });

TEST_F(PadlockTest, AnExtremeStoredCounterStaysAtTheLargestNumber) {
    // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
    // counter has to stop there.
    Gatenum::Gate_4 = std::numeric_limits<int>::max();
    padlock->numberofgate = 3;
    type("27365");
    EXPECT_EQ(Gatenum::Gate_4.get(), std::numeric_limits<int>::max());
}

struct LengthCase {
    const char* name;
    const char* code;
    int length;
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class CodeLengths : public PadlockTest, public ::testing::WithParamInterface<LengthCase> {};

// Code and length are changed together, since the input is compared only when it reaches
// maxInputLength. The code is typed up to its last digit, which must open nothing, and then
// completed. For the one-digit code the first part is empty and types nothing.
TEST_P(CodeLengths, TheCodeIsComparedExactlyAtItsLength) {
    const LengthCase& c = GetParam();
    padlock->correctPasscode = c.code;
    padlock->maxInputLength = c.length;
    const std::string code = c.code;
    type(code.substr(0, code.size() - 1));
    EXPECT_FALSE(padlock->paneltrans->activeSelf());
    type(code.substr(code.size() - 1));
    EXPECT_TRUE(padlock->paneltrans->activeSelf());
    EXPECT_EQ(Gatenum::Gate_1.get(), 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, CodeLengths,
                         ::testing::Values(LengthCase{"OneDigit", "7", 1},
                                           LengthCase{"FourDigits", "1984", 4},
                                           LengthCase{"EightDigits", "11231972", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The comparison needs a length of exactly five, and a key may carry more than one character. Here
// the input jumps from four to six and passes over it, so the next press has to clear the input
// before a code can work again.
TEST_F(PadlockTest, AKeyThatPushesPastTheLengthDropsTheNextPress) {
    type("2736");
    padlock->KeyPressed("55");
    EXPECT_EQ(padlock->currentInput, "273655") << "six characters: never compared";
    EXPECT_EQ(logged("Incorrect passcode. Try again."), 0);
    padlock->KeyPressed("1");
    EXPECT_EQ(logged("Exceeded max input length. Try again."), 1);
    EXPECT_EQ(padlock->currentInput, "") << "cleared, and this press is lost";
    type("27365");
    EXPECT_EQ(Gatenum::Gate_1.get(), 1);
}

TEST_F(PadlockTest, LengthsCountUtf16Units) {
    // The literal is split because a hex escape takes in all hex digits that follow it: written
    // together, the 1 would become part of the last escape.
    padlock->correctPasscode =
        "\xE2\x82\xAC"
        "1";  // the euro sign is one unit
    padlock->maxInputLength = 2;
    // The euro sign takes three bytes in UTF-8. If bytes were counted, the input would already be
    // past the length 2; counted as one unit, it waits for the second key.
    padlock->KeyPressed("\xE2\x82\xAC");
    EXPECT_EQ(padlock->currentInput, "\xE2\x82\xAC");
    padlock->KeyPressed("1");
    EXPECT_EQ(Gatenum::Gate_1.get(), 1);
    padlock->KeyPressed("\xF0\x9F\x98\x80");  // outside the basic plane: two units, compared at once
    EXPECT_EQ(logged("Incorrect passcode. Try again."), 1);
}

TEST_F(PadlockTest, WithoutADisplayTheInputStillWorks) {
    padlock->displayText = nullptr;
    type("27365");
    EXPECT_EQ(Gatenum::Gate_1.get(), 1);
}

// The first live padlock keeps Instance when another is created. The key here belongs to no
// close-up, so its press goes to Instance and the second padlock receives nothing.
TEST_F(PadlockTest, ASecondPadlockStaysAndKeysOutsideACloseUpFeedTheFirst) {
    Padlock& second = makePadlock("second");
    second.correctPasscode = "11111";
    const engine::ObjectRef secondObject = second.gameObject().ref();
    world.step();
    EXPECT_TRUE(secondObject);
    EXPECT_FALSE(second.paneltrans->activeSelf());
    EXPECT_EQ(Padlock::Instance->get(), padlock);
    engine::GameObject& keyObject = world.createObject("key");
    auto& key = keyObject.addComponent<game::Padstringtype>();
    key.keyValue = "2";
    key.click = &withClip(keyObject.addComponent<engine::AudioSource>());
    key.Pressed();
    EXPECT_EQ(padlock->currentInput, "2");
    EXPECT_EQ(second.currentInput, "");
    EXPECT_EQ(key.click->playCount(), 1);
}

TEST_F(PadlockTest, TheNextScenesFirstPadlockTakesOverOnceTheOldOneIsGone) {
    world.destroy(padlock->gameObject());
    // After the step the old padlock is gone and Instance yields null, which leaves the place free
    // for the next one created.
    world.step();
    EXPECT_EQ(Padlock::Instance->get(), nullptr);
    Padlock& next = makePadlock("next");
    world.step();
    EXPECT_EQ(Padlock::Instance->get(), &next);
}

TEST_F(PadlockTest, AKeyWithNoLivePadlockOnlyClicks) {
    world.destroy(padlock->gameObject());
    world.step();
    engine::GameObject& keyObject = world.createObject("key");
    auto& key = keyObject.addComponent<game::Padstringtype>();
    key.keyValue = "2";
    key.click = &withClip(keyObject.addComponent<engine::AudioSource>());
    key.Pressed();
    EXPECT_EQ(key.click->playCount(), 1);
}

class KeypadTaps : public ItemScene {
  protected:
    // The physics system is added before the base fixture starts the world. The tests need it
    // because a tap is turned into a key by a ray from the camera against the colliders.
    void SetUp() override {
        engine::Log::clear();
        world.addSystem<engine::PhysicsWorld>();
        input = &engine::Input::of(world);
        ItemScene::SetUp();
        padlock = &world.createObject("padlock").addComponent<Padlock>();
        engine::GameObject& view = world.createObject("keypad camera");
        camera = &view.addComponent<engine::Camera>();
        view.addComponent<game::RaycastUnlock>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& key = world.createObject("key" + std::to_string(i));
            // The keys stand at x = -1, 0 and 1, three units in front of the camera. They are 0.8
            // wide, so a gap of 0.2 separates neighbours.
            key.transform().setPosition({static_cast<float>(i) - 1.f, 0.f, 3.f});
            key.addComponent<engine::BoxCollider>().size = {0.8f, 0.8f, 0.2f};
            key.addComponent<game::Padstringtype>().keyValue = std::to_string(i + 1);
        }
        world.createObject("wall").addComponent<engine::BoxCollider>();  // around the camera: not a key
        world.step();
    }
    // Projects the key's centre to the screen and taps there, so no pixel numbers are fixed here.
    // The second frame would show a key typed twice. Index i types the digit i + 1.
    void tapKey(int i) {
        const engine::Vec3 at = camera->worldToScreenPoint({static_cast<float>(i) - 1.f, 0.f, 3.f});
        input->tap({at.x, at.y});
        world.stepFrames(2);
    }
    engine::Input* input = nullptr;
    Padlock* padlock = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(KeypadTaps, ATapOnAKeyTypesItOnce) {
    tapKey(2);
    tapKey(0);
    EXPECT_EQ(padlock->currentInput, "31");
}

TEST_F(KeypadTaps, AHeldFingerOrATapBesideTheKeysTypesNothing) {
    const engine::Vec3 at = camera->worldToScreenPoint({1.f, 0.f, 3.f});
    // The finger lands on the third key, at x = 1, and rests there for five frames. A check for
    // "touching" instead of "just landed" would type 3 several times.
    const int finger = input->touchDown({at.x, at.y});
    world.stepFrames(5);
    input->touchUp(finger);
    world.step();
    EXPECT_EQ(padlock->currentInput, "3") << "once, in the frame the finger landed";
    input->tap({5.f, 5.f});
    world.stepFrames(2);
    EXPECT_EQ(padlock->currentInput, "3");
}

}  // namespace
}  // namespace itemstest
