// Swinging doors, drawers, light switches and barriers: their own motion and looks, and the
// look probe's branches for "CloseOpen", "Drawer", "Switch" and "Allowing".

#include <ostream>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/flow/Awakeningtrigger.h"
#include "game/flow/Endtrigger.h"
#include "game/ghosts/Moveforward.h"
#include "game/interaction/Cantouch.h"
#include "game/interaction/DoorOpen.h"
#include "game/interaction/Drawer.h"
#include "game/interaction/Enddoor.h"
#include "game/interaction/Opensystem.h"
#include "game/interaction/Piecking.h"
#include "game/interaction/Switch.h"
#include "game/items/DisplayInventory.h"
#include "game/items/Inventory.h"
#include "game/state/StoryData.h"
#include "tests/TestNames.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

// Tests doors, drawers, switches and barriers both as moving objects and as targets of the look
// probe. Each scene puts one tagged object before the camera, steps the world so the probe writes
// its prompt and buttons, then taps an area and follows the result through the object's state,
// sounds, stored records and story step. Motion runs in transitions of 60 frames, and a changed
// target is taken up when the running one ends, so many frame counts are one remaining transition
// plus a full one.
float yawOf(const engine::GameObject& o) {
    return o.transform().eulerAngles().y;
}

// --- Opensystem ---

class SwingingDoorTest : public ProbeScene {
  protected:
    game::Opensystem& door(bool open = false) {
        engine::GameObject& o = place("CloseOpen");
        clack = &o.addComponent<engine::AudioSource>();
        clack->clip = std::make_shared<engine::AudioClip>();
        auto& d = o.addComponent<game::Opensystem>();
        d.degree = 90.f;
        d.closedegree = 0.f;
        d.isopen = open;
        return d;
    }
    // This points to the sound source of the door made last by door(). The world's object owns it,
    // so it must not be used after that door is destroyed.
    engine::AudioSource* clack = nullptr;
};

TEST_F(SwingingDoorTest, TurnsToTheOpenAngleOverOneTransition) {
    auto& d = door(true);
    world.step();
    world.stepFrames(30);
    // 31 of 60 frames have run, so the door is about halfway from 0 to 90 degrees. It turns 1.5
    // degrees a frame, and the margin of 3 allows for two frames.
    EXPECT_NEAR(yawOf(d.gameObject()), 45.f, 3.f);
    world.stepFrames(40);
    EXPECT_NEAR(yawOf(d.gameObject()), 90.f, 0.01f);
}

TEST_F(SwingingDoorTest, SwingsAboutZWhenAsked) {
    auto& d = door(true);
    d.iszOry = true;
    // With the turn moved to z, this value is the fixed yaw the door keeps while it swings.
    d.yd = 30.f;
    world.stepFrames(80);
    const engine::Vec3 angles = d.transform().eulerAngles();
    EXPECT_NEAR(angles.z, 90.f, 0.01f);
    EXPECT_NEAR(angles.y, 30.f, 0.01f);
}

TEST_F(SwingingDoorTest, FlipDuringATransitionIsFollowedOnlyWhenItEnds) {
    auto& d = door(false);
    world.stepFrames(20);  // resting transition towards closed runs (1 s each)
    d.isopen = true;
    d.isopen = false;  // flipped twice: heading where it was
    world.stepFrames(10);
    d.isopen = true;
    world.stepFrames(5);
    EXPECT_NEAR(yawOf(d.gameObject()), 0.f, 0.01f);  // still in the closed rest transition
    // The flip came 30 frames into the rest transition and 5 more have passed. About 25 frames
    // remain, then 60 for the swing, so 85 of these 120 are needed.
    world.stepFrames(60 + 60);
    EXPECT_NEAR(yawOf(d.gameObject()), 90.f, 0.01f);  // at most one lerpTime later, then one more
}

TEST_F(SwingingDoorTest, StageThreeHoldsEveryDoorShut) {
    auto& d = door(true);
    world.stepFrames(70);
    ASSERT_NEAR(yawOf(d.gameObject()), 90.f, 0.01f);
    setStage(3);
    // Up to 60 frames may pass before the running transition ends and 60 more for closing, so 130
    // cover both.
    world.stepFrames(130);
    EXPECT_FALSE(d.isopen);
    EXPECT_NEAR(yawOf(d.gameObject()), 0.f, 0.01f);
    world.stepFrames(5);
    tapAndStep(doorArea);
    EXPECT_TRUE(engine::Log::contains("Can't open"));
    EXPECT_FALSE(d.isopen);
    // The refused touch must be silent. The forced closing by the stage must not have played the
    // sound either.
    EXPECT_EQ(clack->playCount(), 0);
}

TEST_F(SwingingDoorTest, TouchOnTheOpenCloseAreaFlipsAndPlaysTheSound) {
    auto& d = door(false);
    world.step();
    EXPECT_EQ(slotText(3), "Open door");
    EXPECT_EQ(shownButtons(), "01000");
    tapAndStep(doorArea);
    EXPECT_TRUE(d.isopen);
    EXPECT_EQ(clack->playCount(), 1);
    // The prompt is read after another frame because the tap's own frame may have written it
    // before the door flipped.
    world.step();
    EXPECT_EQ(slotText(3), "Close");
}

TEST_F(SwingingDoorTest, OpenDoorWithoutPeekWritesCloseAndLeavesTheScreenAlone) {
    door(true);
    // An extra slot and button are switched on first, so a branch that resets the screen would
    // show up as a change from the saved strings.
    probe->interactimage[4]->setActive(true);
    probe->interactivebutton[2]->setActive(true);
    const std::string slots = shownSlots();
    const std::string buttons = shownButtons();
    world.step();
    EXPECT_EQ(slotText(3), "Close");
    EXPECT_EQ(shownSlots(), slots);
    EXPECT_EQ(shownButtons(), buttons);
}

TEST_F(SwingingDoorTest, AwakeningDoorAtStageFourOpensAndStartsTheCinematicTogether) {
    auto& d = door(false);
    auto& awakening = d.gameObject().addComponent<game::Awakeningtrigger>();
    setStage(4);
    // The story must stand at 4 as well as the stage, and the same touch that opens the door
    // raises it to 5.
    game::StoryData::Story = 4;
    world.step();
    tapAndStep(doorArea);
    EXPECT_TRUE(d.isopen);
    EXPECT_TRUE(awakening.isGoingscenematic);
    EXPECT_EQ(game::StoryData::Story, 5);
    // The cinematic is only scheduled at this point, so the test looks for the pending call and
    // not for its effects.
    EXPECT_TRUE(awakening.isInvoking("PlayScenematic"));
}

// --- peek doors under the probe ---

struct PeekDoorCase {
    bool peekEnabled;
    bool open;
    int stage;
    int language;
    // One digit stands for each slot, counted from 0, and 1 means shown: "011000" shows slots 1
    // and 2. The buttons string is read the same way.
    const char* slots;
    const char* buttons;
    const char* slot1;
    const char* slot2;
    // The three texts are compared whether or not their slot is shown, and "scene" means the label
    // was left untouched.
    const char* slot3;
    int peekOffered;  // the peek's touch control shown (-1: the peek does not run)
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const PeekDoorCase& c) {
    // GoogleTest needs a different name for each case of a suite, so two cases must not agree in
    // all four of these inputs.
    return testnames::numbers(
        {{"Peek", c.peekEnabled}, {"Open", c.open}, {"Stage", c.stage}, {"Lang", c.language}});
}
// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of the case type.
void PrintTo(const PeekDoorCase& c, std::ostream* os) {
    *os << caseName(c);
}

class PeekDoorPrompt : public SwingingDoorTest, public ::testing::WithParamInterface<PeekDoorCase> {};

TEST_P(PeekDoorPrompt, SlotsButtonsAndAvailability) {
    const PeekDoorCase& c = GetParam();
    auto& d = door(c.open);
    auto& peek = d.gameObject().addComponent<game::Piecking>();
    peek.touchi = object("touchi");
    peek.setEnabled(c.peekEnabled);
    // The placeholder text tells a label that was not written from one that was written with the
    // expected words.
    for (int k = 1; k <= 3; ++k) slotLabels[static_cast<size_t>(k)]->text = "scene";
    setStage(c.stage);
    setLanguage(c.language);
    world.stepFrames(2);
    EXPECT_EQ(shownSlots(), c.slots);
    EXPECT_EQ(shownButtons(), c.buttons);
    EXPECT_EQ(slotText(1), c.slot1);
    EXPECT_EQ(slotText(2), c.slot2);
    EXPECT_EQ(slotText(3), c.slot3);
    // A value of -1 skips the check, leaving the state of the touch control unstated for that
    // case.
    if (c.peekOffered >= 0) {
        EXPECT_EQ(peek.touchi->activeSelf(), c.peekOffered == 1);
    }
}

// The third row reads as a closed door with its peek enabled at stage 0: slots 1 and 2 offer
// opening and peeping, buttons 1 and 2 appear, and the peek is offered. An open door offers no
// peek, and stage 3 replaces both offers with one refusal in slot 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeekDoorPrompt,
    ::testing::Values(
        PeekDoorCase{true, true, 0, 0, "010000", "01000", "scene", "scene", "Close", 0},
        PeekDoorCase{true, false, 3, 0, "000100", "01100", "scene", "scene",
                     "I need to see it first through CCTV", -1},
        PeekDoorCase{true, false, 0, 0, "011000", "01100", "Open door", "Peep out the Door", "scene", 1},
        PeekDoorCase{true, false, 2, 1, "011000", "01100", "ドアを開ける", "ドアをちらりと覗く", "scene", 1},
        PeekDoorCase{true, false, 2, 2, "011000", "01100", "ドアを開ける", "ドアをちらりと覗く", "scene", 1},
        PeekDoorCase{true, false, 2, 4, "011000", "01100", "ドアを開ける", "ドアをちらりと覗く", "scene", 1},
        PeekDoorCase{false, true, 0, 0, "010000", "01000", "scene", "scene", "Close", -1},
        PeekDoorCase{false, false, 0, 3, "010000", "01000", "scene", "scene", "문 열기", -1}),
    [](const auto& i) { return caseName(i.param); });

TEST_F(SwingingDoorTest, OnlyTheProbeMakesAPeekWithoutRangeAvailable) {
    auto& d = door(false);
    auto& peek = d.gameObject().addComponent<game::Piecking>();
    peek.touchi = object("touchi");
    peek.touchArea1 = area("peek", 1300, 100);
    peek.doorpick = object("doorpick");
    world.stepFrames(2);
    // No range was given to the peek, so its control can be showing only because the probe is
    // looking at the door.
    EXPECT_TRUE(peek.touchi->activeSelf());
    tapAndStep(peek.touchArea1.get());
    EXPECT_TRUE(peek.ispicking);
    EXPECT_TRUE(peek.doorpick->activeSelf());
    // Turning the camera round takes the door out of view, and the control has to disappear with
    // it.
    camera->transform().setEulerAngles({0.f, 180.f, 0.f});
    world.stepFrames(2);
    EXPECT_FALSE(peek.touchi->activeSelf());
}

TEST_F(SwingingDoorTest, PeekDoorAtStageThreeOnlyLogsOnTouch) {
    auto& d = door(false);
    d.gameObject().addComponent<game::Piecking>();
    setStage(3);
    world.step();
    tapAndStep(doorArea);
    EXPECT_TRUE(engine::Log::contains("Can't open"));
    EXPECT_FALSE(d.isopen);
}

TEST_F(SwingingDoorTest, DeactivatedMidTransitionItStillMovesOnceBackOn) {
    auto& d = door(false);
    engine::GameObject& room = world.createObject("room");
    d.transform().setParent(&room.transform());
    world.stepFrames(10);   // the rest transition runs
    room.setActive(false);  // as Disablefunction does to a list of objects
    world.step();
    room.setActive(true);
    d.isopen = true;
    // The interrupted rest transition had about 50 frames left. Finishing it and then swinging
    // would take about 110, so reaching 90 degrees in 70 shows that it was dropped when the room
    // went off.
    world.stepFrames(70);
    EXPECT_NEAR(yawOf(d.gameObject()), 90.f, 0.01f);
}

// --- Drawer ---

TEST_F(ProbeScene, DrawerDeactivatedMidTransitionStillSlidesOnceBackOn) {
    engine::GameObject& o = world.createObject("drawer");
    auto& drawer = o.addComponent<game::Drawer>();
    world.stepFrames(10);  // the rest transition runs
    o.setActive(false);
    world.step();
    o.setActive(true);
    drawer.isOpen = true;
    // As with the door, 70 frames suffice only if the cut-off transition is not resumed and does
    // not block the new one.
    world.stepFrames(70);
    EXPECT_NEAR(o.transform().position().x, 1.f, 1e-4f);
}

TEST_F(ProbeScene, DrawerWithDefaultOffsetsSlidesOneUnitAlongXInOneSecond) {
    engine::GameObject& o = place("Drawer");
    auto& drawer = o.addComponent<game::Drawer>();
    world.step();
    EXPECT_EQ(slotText(3), "Open");
    tapAndStep(mainArea);
    EXPECT_TRUE(drawer.isOpen);
    // A drawer's sound comes from the probe's list and plays on the pickup source, whereas a
    // swinging door plays its own.
    EXPECT_EQ(pickup->lastStarted(), probe->sounds[3]);
    world.stepFrames(60 + 70);  // the running rest transition ends, then the slide
    EXPECT_NEAR(o.transform().position().x, 1.f, 1e-4f);
    EXPECT_EQ(slotText(3), "Close");
}

TEST_F(ProbeScene, DrawerMovesLinearlyAndLandsExactly) {
    engine::GameObject& o = world.createObject("drawer");
    o.transform().setPosition({5.f, 0.f, 0.f});
    auto& drawer = o.addComponent<game::Drawer>();
    // The state is set before the first step, so the drawer starts at its open offset without
    // sliding there.
    drawer.isOpen = true;
    drawer.openOffset = {0.f, 0.f, 2.f};
    world.step();
    EXPECT_FLOAT_EQ(o.transform().position().z, 2.f);  // placed open at creation
    drawer.isOpen = false;
    world.stepFrames(60);  // rest transition ends
    // After half of a 60-frame slide from 2 to 0 the drawer stands near 1. It moves about 0.033 a
    // frame, so the margin of 0.1 allows for three frames.
    world.stepFrames(30);
    EXPECT_NEAR(o.transform().position().z, 1.f, 0.1f);
    world.stepFrames(40);
    EXPECT_FLOAT_EQ(o.transform().position().z, 0.f);
}

// --- Switch ---

TEST_F(ProbeScene, SwitchStartsDarkAndTogglesItsLampsAndMaterial) {
    engine::GameObject& o = place("Switch");
    o.addComponent<engine::AudioSource>().clip = std::make_shared<engine::AudioClip>();
    auto& renderer = o.addComponent<engine::Renderer>();
    auto& sw = o.addComponent<game::Switch>();
    sw.lights = object("lamps");
    sw.rend = &renderer;
    sw.newMaterial = std::make_shared<engine::Material>();
    sw.newMaterial2 = std::make_shared<engine::Material>();
    // The switch is built as lit, and its first frame turns it dark, so the default value is not
    // what the player first sees.
    ASSERT_TRUE(sw.isLight);
    world.step();
    EXPECT_FALSE(sw.isLight);
    EXPECT_FALSE(sw.lights->activeSelf());
    EXPECT_EQ(renderer.material, sw.newMaterial2);
    EXPECT_EQ(slotText(3), "Turn On");
    tapAndStep(mainArea);
    EXPECT_TRUE(sw.isLight);
    // A count of one also shows that the darkening in the first frame made no sound.
    EXPECT_EQ(sw.Swichlight->playCount(), 1);
    // The touch changes the state and plays the sound, and the lamps, material and prompt are read
    // one frame later.
    world.step();
    EXPECT_TRUE(sw.lights->activeSelf());
    EXPECT_EQ(renderer.material, sw.newMaterial);
    EXPECT_EQ(slotText(3), "Turn Off");
}

TEST_F(ProbeScene, SwitchTagWithoutSwitchOnlyShowsTheSlot) {
    place("Switch");
    // With no Switch component there is no state to describe, so the slot is shown but its old
    // text must survive.
    slotLabels[3]->text = "before";
    world.step();
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(slotText(3), "before");
}

// --- barriers ---

class BarrierTest : public ProbeScene {
  protected:
    game::Cantouch& barrier(int allowId) {
        engine::GameObject& o = place("Allowing");
        source = &o.addComponent<engine::AudioSource>();
        auto& c = o.addComponent<game::Cantouch>();
        c.AllowID = allowId;
        // The first look is the closed one and the second the opened one. Opening hides the first
        // and shows the second.
        c.Element = objects("look", 2);
        c.audioClips = {std::make_shared<engine::AudioClip>(), std::make_shared<engine::AudioClip>()};
        return c;
    }
    /// The item picked up (stored and counted) and chosen as the held tool.
    void own(const char* key, engine::ClassField<int>& count) {
        // The prompt goes by the stored value while opening goes by the count, so a barrier that
        // should be both announced and opened needs the two set together.
        prefs->setInt(key, 1);
        count = 1;
    }
    engine::AudioSource* source = nullptr;
};

struct BarrierPromptCase {
    int allowId;
    bool found;
    bool selected;
    // This goes into Hideit: the item is chosen but not in the hand, so the player is told to
    // shake the phone.
    bool putAway;
    int language;
    const char* prompt;
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const BarrierPromptCase& c) {
    return testnames::numbers({{"AllowId", c.allowId},
                               {"Found", c.found},
                               {"Selected", c.selected},
                               {"PutAway", c.putAway},
                               {"Lang", c.language}});
}
void PrintTo(const BarrierPromptCase& c, std::ostream* os) {
    *os << caseName(c);
}

class BarrierPrompt : public BarrierTest, public ::testing::WithParamInterface<BarrierPromptCase> {};

TEST_P(BarrierPrompt, FirstRuleThatApplies) {
    const BarrierPromptCase& c = GetParam();
    barrier(c.allowId);
    // Both tables are indexed by the barrier's id. Entries 3 and 4 only fill the gap, and a case
    // with either id would write through a null pointer below.
    const char* keys[] = {"key", "Crwbar", "mstrkey", "", "", "mstrkey3"};
    engine::ClassField<bool>* flags[] = {&game::DisplayInventory::key1,
                                         &game::DisplayInventory::hammer,
                                         &game::DisplayInventory::key2,
                                         nullptr,
                                         nullptr,
                                         &game::DisplayInventory::key3};
    // When the item is not found, nothing is stored at all, which is the state before any pickup.
    if (c.found) prefs->setInt(keys[c.allowId], 1);
    *flags[c.allowId] = c.selected;
    game::DisplayInventory::Hideit = c.putAway;
    setLanguage(c.language);
    world.step();
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(shownButtons(), "10000");
    EXPECT_EQ(slotText(3), c.prompt);
}

// The rules apply in order: item missing, item not selected, item put away, then open. The row for
// id 2 with the item not found but selected and put away still gives the missing-key text, because
// the first rule wins.
INSTANTIATE_TEST_SUITE_P(
    Rules, BarrierPrompt,
    ::testing::Values(BarrierPromptCase{0, false, true, false, 0, "The door needs a key!"},
                      BarrierPromptCase{1, false, false, false, 0,
                                        "I need a hammer or some kind of iron to break this wall."},
                      BarrierPromptCase{2, false, true, true, 0,
                                        "I don't have a key to it. I think the keys are around."},
                      BarrierPromptCase{5, false, false, false, 0,
                                        "Another key? Maybe the keys are just around the corner"},
                      BarrierPromptCase{0, true, false, false, 0, "Open Inventory | Select key 1"},
                      BarrierPromptCase{1, true, false, true, 0, "Open Inventory | Select hammer"},
                      BarrierPromptCase{2, true, false, false, 0, "Open Inventory | Select key 2"},
                      BarrierPromptCase{5, true, false, false, 3, "인벤토리 열기 | 열쇠 3 선택"},
                      BarrierPromptCase{0, true, true, true, 0, "(Shake your phone)"},
                      BarrierPromptCase{1, true, true, true, 4, "(Встряхните телефон)"},
                      BarrierPromptCase{2, true, true, false, 0, "Open"},
                      BarrierPromptCase{5, true, true, false, 1, "開ける"}),
    [](const auto& i) { return caseName(i.param); });

TEST_F(BarrierTest, KeyOneDoorPutAwayIgnoresTouchesThenOpensOnceInTheHand) {
    auto& c = barrier(0);
    auto& record = c.gameObject().addComponent<game::DoorOpen>();
    record.objectID = "door-key1";
    own("key", game::Inventory::masterkey);
    game::DisplayInventory::key1 = true;
    // The key1 flag decides the prompt, while this number decides whether Open accepts the item,
    // so both have to name the same key.
    game::DisplayInventory::whatItem = 1;
    game::DisplayInventory::Hideit = true;
    world.step();
    tapAndStep(mainArea);
    // The tap came while the key was put away, so the collider stays on and the panel stays
    // hidden.
    EXPECT_TRUE(c.colliders->enabled());
    EXPECT_FALSE(probe->panelintern->activeSelf());
    game::DisplayInventory::Hideit = false;  // shaken into the hand
    world.step();
    EXPECT_EQ(slotText(3), "Open");
    tapAndStep(mainArea);
    EXPECT_FALSE(c.colliders->enabled());
    EXPECT_FALSE(c.Element[0]->activeSelf());
    EXPECT_TRUE(c.Element[1]->activeSelf());
    EXPECT_TRUE(probe->panelintern->activeSelf());
    // The opening is stored under the record's object id, which is what a later load reads back.
    EXPECT_EQ(stored("door-key1"), 1);
    // The panel stays for about two seconds, 120 frames, so 125 frames are enough to see it hidden
    // again.
    world.stepFrames(125);
    EXPECT_FALSE(probe->panelintern->activeSelf());
}

TEST_F(BarrierTest, KeyOneWithTheCrowbarSelectedDoesNothingAtAll) {
    auto& c = barrier(0);
    game::Inventory::masterkey = 1;
    game::DisplayInventory::whatItem = 2;
    world.step();
    // Open is called directly, which goes past the probe and tests the barrier's own check of the
    // selected item.
    c.Open();
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(c.colliders->enabled());
}

TEST_F(BarrierTest, OwnedCountOtherThanOnePlaysButKeepsTheDoorShut) {
    auto& c = barrier(0);
    // The sound depends on the selected item alone, but the door opens only when the count equals
    // 1, so 2 plays without opening.
    game::Inventory::masterkey = 2;
    game::DisplayInventory::whatItem = 1;
    world.step();
    c.Open();
    EXPECT_EQ(source->oneShotCount(), 1);
    EXPECT_TRUE(c.colliders->enabled());
    EXPECT_TRUE(c.Element[0]->activeSelf());
    EXPECT_FALSE(c.Element[1]->activeSelf());
}

struct OpenCase {
    int allowId;
    int whatItem;
    // An index into the two clips set up by barrier(), so it must be 0 or 1.
    size_t clip;
    bool logsOkay;
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const OpenCase& c) {
    // The id alone makes a distinct name, since each row of this suite uses a different one.
    return testnames::number("AllowId", c.allowId);
}
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << caseName(c);
}

class BarrierOpen : public BarrierTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(BarrierOpen, MatchingItemPlaysItsSoundAndOpens) {
    const OpenCase& c = GetParam();
    auto& b = barrier(c.allowId);
    // Every count is set to 1, so only the barrier's id and the selected item can decide the
    // outcome.
    for (auto* count : {&game::Inventory::masterkey, &game::Inventory::Crobar, &game::Inventory::masterky_2,
                        &game::Inventory::masterky_3})
        *count = 1;
    game::DisplayInventory::whatItem = c.whatItem;
    world.step();
    b.Open();
    EXPECT_EQ(source->lastStarted(), b.audioClips[c.clip]);
    EXPECT_FALSE(b.colliders->enabled());
    EXPECT_EQ(engine::Log::contains("Okay"), c.logsOkay);
}

// Item numbers run 1 to 4 while the ids are 0, 1, 2 and 5. Id 1 plays the second clip and the
// others the first, and id 2 is the only one that logs "Okay".
INSTANTIATE_TEST_SUITE_P(Items, BarrierOpen,
                         ::testing::Values(OpenCase{0, 1, 0, false}, OpenCase{1, 2, 1, false},
                                           OpenCase{2, 3, 0, true}, OpenCase{5, 4, 0, false}),
                         [](const auto& i) { return caseName(i.param); });

TEST_F(BarrierTest, UnknownAllowIdShowsTheLastTextAndIgnoresTouches) {
    // Id 3 belongs to no key. The probe still shows the slot and button, but the label, collider
    // and panel must stay as they were.
    auto& c = barrier(3);
    slotLabels[3]->text = "before";
    game::DisplayInventory::whatItem = 1;
    world.step();
    tapAndStep(mainArea);
    EXPECT_EQ(shownSlots(), "000100");
    EXPECT_EQ(shownButtons(), "10000");
    EXPECT_EQ(slotText(3), "before");
    EXPECT_FALSE(probe->panelintern->activeSelf());
    EXPECT_TRUE(c.colliders->enabled());
}

TEST_F(BarrierTest, RecordedDoorStartsOpenedOnEveryLaterLoad) {
    // The record has to be stored before the first step, because the door reads it as it starts.
    prefs->setInt("door-hall", 1);
    auto& c = barrier(1);
    auto& record = c.gameObject().addComponent<game::DoorOpen>();
    record.objectID = "door-hall";
    record.doorstab = objects("stab", 2);
    world.step();
    EXPECT_FALSE(record.colliders->enabled());
    EXPECT_FALSE(record.doorstab[0]->activeSelf());
    EXPECT_TRUE(record.doorstab[1]->activeSelf());
}

TEST_F(BarrierTest, ExitDoorSetsStageEightAndFreesTheMistWithItsText) {
    auto& c = barrier(2);
    auto& exitDoor = c.gameObject().addComponent<game::Enddoor>();
    auto& mist = world.createObject("mist").addComponent<game::Moveforward>();
    exitDoor.mist = &mist;
    exitDoor.textfreed = &world.createObject("freed").addComponent<engine::Label>();
    own("mstrkey", game::Inventory::masterky_2);
    game::DisplayInventory::key2 = true;
    game::DisplayInventory::whatItem = 3;
    // The step before the last is set by hand, so the jump to 8 is visible and the logged "7"
    // shows the value from before the change.
    game::StoryData::Story = 7;
    world.step();
    tapAndStep(mainArea);
    EXPECT_EQ(game::StoryData::Story, 8);
    EXPECT_TRUE(game::Endtrigger::Activetrigger);
    EXPECT_TRUE(engine::Log::contains("7"));
    // The mist is freed two seconds after the tap. 118 frames fall just short of 120, and the next
    // four take it past.
    world.stepFrames(118);
    EXPECT_FALSE(mist.isnowfree);
    world.stepFrames(4);
    EXPECT_TRUE(mist.isnowfree);
    EXPECT_EQ(exitDoor.textfreed->text, "I've freed him!");
    // The text appeared near frame 120 and lasts 300 frames, to about 420. This wait ends at 416
    // and the next at 424, on either side of its removal.
    world.stepFrames(5 * 60 - 6);
    EXPECT_EQ(exitDoor.textfreed->text, "I've freed him!");
    world.stepFrames(8);
    EXPECT_EQ(exitDoor.textfreed->text, "");
}

struct LastDoorCase {
    int allowId;
    // The pointers name static members, so a row can be applied without any object and its effect
    // lasts into the next row unless it is undone.
    engine::ClassField<int>* count;
    const char* key;
    engine::ClassField<bool>* held;
    int whatItem;
    bool callsOpenlast;
};

// Which barriers go on to the exit door's Openlast (the story step jumps to 8) once opened.
TEST_F(BarrierTest, EveryKeyBarrierButTheCrowbarWallGoesOnToTheExitDoor) {
    const LastDoorCase cases[] = {
        {0, &game::Inventory::masterkey, "key", &game::DisplayInventory::key1, 1, true},
        {1, &game::Inventory::Crobar, "Crwbar", &game::DisplayInventory::hammer, 2, false},
        {2, &game::Inventory::masterky_2, "mstrkey", &game::DisplayInventory::key2, 3, true},
        {5, &game::Inventory::masterky_3, "mstrkey3", &game::DisplayInventory::key3, 4, true},
    };
    for (const LastDoorCase& c : cases) {
        SCOPED_TRACE(c.allowId);
        auto& b = barrier(c.allowId);
        // The crowbar wall gets an exit door too, so a story that stays at 7 comes from the
        // barrier's id and not from a missing component.
        b.gameObject().addComponent<game::Enddoor>();
        own(c.key, *c.count);
        *c.held = true;
        game::DisplayInventory::whatItem = c.whatItem;
        // An earlier row may have raised the story to 8, so it is set back before each barrier.
        game::StoryData::Story = 7;
        world.step();
        tapAndStep(mainArea);
        EXPECT_FALSE(b.colliders->enabled()) << "opened";
        EXPECT_EQ(game::StoryData::Story, c.callsOpenlast ? 8 : 7);
        // The opened barrier is removed before the next is placed, so the probe cannot meet two at
        // once. The step after it lets the removal take effect.
        world.destroy(b.gameObject());
        *c.held = false;
        world.step();
    }
}

}  // namespace
}  // namespace interactiontest
