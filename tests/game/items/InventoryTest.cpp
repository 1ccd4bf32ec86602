// The inventory: the counts and their keys, the papers removed by count, the tool choice with
// its three independent numberings, the shake test and the put-away/take-out toggle.

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/items/DisplayInventory.h"
#include "game/items/Inventory.h"
#include "game/items/Notedestroyer.h"
#include "game/settings/Ingamesettingcontrol.h"
#include "tests/game/items/ItemScene.h"

namespace itemstest {
namespace {

using game::DisplayInventory;
using game::Inventory;

// --- papers removed by the stored count ---

struct PaperCase {
    int storedPapers;
    const char* removed;  // which of the notes with IDnotes 1 to 5 are gone, by IDnotes - 1
    int paperfound;       // Paperfound after creation (the count loaded, as Inventory would)
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PaperCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PaperCase& c, std::ostream* os) {
    *os << "stored count " << c.storedPapers;
}

class PaperRemoval : public ItemScene, public ::testing::WithParamInterface<PaperCase> {};

// Paperfound starts at 0 and this test adds no Inventory, so a count above 0 at the end comes from
// the notes themselves. With a stored count of 3, notes 1 to 3 are gone after one step ("11100")
// and Paperfound is 3.
TEST_P(PaperRemoval, NotesUpToTheStoredCountGo) {
    const PaperCase& c = GetParam();
    prefs->setInt("Paper", c.storedPapers);
    Inventory::Paperfound = 0;
    std::vector<engine::ObjectRef> notes;
    for (int n = 1; n <= 5; ++n) {
        engine::GameObject& o = world.createObject("note" + std::to_string(n));
        // IDnotes is filled in before the first step, because by the end of that step the note has
        // already stayed or gone.
        o.addComponent<game::Notedestroyer>().IDnotes = n;
        notes.push_back(o.ref());
    }
    world.step();
    std::string removed;
    // A reference tests false once its object is destroyed, so the notes can be asked after the
    // step without touching a dead object.
    for (const auto& note : notes) removed += note ? '0' : '1';
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(Inventory::Paperfound.get(), c.paperfound);
}

// The counts 9 and -1 lie outside the range 1 to 5. Nine is above each ID, so all five notes go,
// yet Paperfound stays 0; -1 removes nothing and also leaves 0.
INSTANTIATE_TEST_SUITE_P(ByCount, PaperRemoval,
                         ::testing::Values(PaperCase{0, "00000", 0}, PaperCase{1, "10000", 1},
                                           PaperCase{2, "11000", 2}, PaperCase{3, "11100", 3},
                                           PaperCase{4, "11110", 4}, PaperCase{5, "11111", 5},
                                           PaperCase{9, "11111", 0}, PaperCase{-1, "00000", 0}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so the minus sign of -1 has to be replaced by a word.
                             const int p = info.param.storedPapers;
                             return p < 0 ? std::string("negative") : "stored" + std::to_string(p);
                         });

TEST_F(ItemScene, ANoteOutsideOneToFiveStays) {
    // A count of 9 is at least as large as each ID below, so a plain "ID up to the count" rule
    // would remove these notes. That they stay shows that the ID itself must lie between 1 and 5.
    prefs->setInt("Paper", 9);
    std::vector<engine::ObjectRef> notes;
    for (int id : {0, 6, -2}) {
        engine::GameObject& o = world.createObject("note");
        o.addComponent<game::Notedestroyer>().IDnotes = id;
        notes.push_back(o.ref());
    }
    world.step();
    for (const auto& note : notes) EXPECT_TRUE(note);
}

TEST_F(ItemScene, InventoryOperationsSetTheirCountsToOne) {
    auto& inventory = world.createObject("inventory").addComponent<Inventory>();
    // The first step finishes the creation before Paperfound is set by hand, so loading the stored
    // counts cannot replace the 3.
    world.step();
    Inventory::Paperfound = 3;
    inventory.GetCrobar();
    inventory.Getmasterkey2();
    inventory.Getmasterkey();
    inventory.Getpaper();
    EXPECT_EQ(Inventory::Crobar.get(), 1);
    EXPECT_EQ(Inventory::masterky_2.get(), 1);
    EXPECT_EQ(Inventory::masterkey.get(), 1);
    EXPECT_EQ(Inventory::Paperfound.get(), 1) << "set, not added";
    EXPECT_EQ(Inventory::masterky_3.get(), 0);
    // The operations change the static counts; the stored values are checked after another frame
    // has run.
    world.step();
    EXPECT_EQ(stored("Crwbar"), 1);
    EXPECT_EQ(stored("mstrkey"), 1);
    EXPECT_EQ(stored("key"), 1);
    EXPECT_EQ(stored("mstrkey3"), 0);
}

// --- the panel and the hand ---

class InventoryPanel : public ItemScene {
  protected:
    // The base fixture starts the world first. The fields of the panel component are then filled
    // before the step, so that its creation code finds the panel, the lists and the animator in
    // place.
    void SetUp() override {
        ItemScene::SetUp();
        input = &engine::Input::of(world);
        engine::GameObject& player = world.createObject("player");
        display = &player.addComponent<DisplayInventory>();
        settings = &world.createObject("settings").addComponent<game::Ingamesettingcontrol>();
        hand = &world.createObject("hand").addComponent<engine::Animator>();
        hand->addState("InEquip", 0.5f);
        hand->addState("OutEquip", 0.5f);
        display->inventory = object("panel");
        display->ExistingItems = objects("owned", 4);
        display->handful = objects("inhand", 4);
        display->datasettings = settings;
        display->handanim = hand;
        world.step();
    }

    // Holds the reading g for the given frames, then returns to rest and steps once more. That
    // extra frame does not count as a shake, so shakeFor(3) runs four frames of which three are
    // shaking. The default g has length 3.
    void shakeFor(int frames, engine::Vec3 g = {3.f, 0.f, 0.f}) {
        input->setAcceleration(g);
        world.stepFrames(frames);
        input->setAcceleration({0.f, -1.f, 0.f});
        world.step();
    }

    // The flags are static, so the string describes the choice shared by all DisplayInventory
    // components, not one panel. The order is hammer, key1, key2, key3: with only key2 set it
    // reads "0010".
    std::string flags() const {
        std::string s;
        for (bool f : {DisplayInventory::hammer.get(), DisplayInventory::key1.get(),
                       DisplayInventory::key2.get(), DisplayInventory::key3.get()})
            s += f ? '1' : '0';
        return s;
    }

    engine::Input* input = nullptr;
    DisplayInventory* display = nullptr;
    game::Ingamesettingcontrol* settings = nullptr;
    engine::Animator* hand = nullptr;
};

// The statics are set to values that creation must overwrite or keep, then a second component is
// created. It resets Hideit and the four flags but leaves whatItem at 3. The hand objects are made
// active, so "0000" shows that they were hidden.
TEST_F(InventoryPanel, CreationPutsTheToolAwayButKeepsTheLastChoiceCode) {
    DisplayInventory::whatItem = 3;
    DisplayInventory::key2 = true;
    DisplayInventory::Hideit = false;
    auto& again = world.createObject("again").addComponent<DisplayInventory>();
    again.inventory = object("panel2");
    again.handful = objects("inhand-b", 4);
    world.step();
    EXPECT_TRUE(DisplayInventory::Hideit);
    EXPECT_EQ(flags(), "0000");
    EXPECT_EQ(DisplayInventory::whatItem.get(), 3);
    EXPECT_EQ(shown(again.handful), "0000");
    EXPECT_EQ(shown(display->handful), "0000");
    EXPECT_FALSE(display->inventory->activeSelf());
}

// One tool has a different number in each place. The crowbar is argument 0, the first flag and the
// first hand object, but whatItem 2; key 1 is 1 in both numberings.
struct ToolCase {
    int argument;
    const char* flags;  // hammer, key1, key2, key3
    int whatItem;
    const char* inHand;
};

class ToolChoice : public InventoryPanel, public ::testing::WithParamInterface<ToolCase> {};

// Key 3 is chosen first and the panel opened, so the test also covers clearing an old choice and
// closing the panel. In the Key3 case the same tool is simply chosen twice.
TEST_P(ToolChoice, PutsOnlyThatToolInTheHand) {
    const ToolCase& c = GetParam();
    display->HandleItem(3);  // an earlier choice, replaced by this one
    display->ShowInventory();
    display->HandleItem(c.argument);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(DisplayInventory::whatItem.get(), c.whatItem);
    EXPECT_EQ(shown(display->handful), c.inHand);
    EXPECT_FALSE(DisplayInventory::Hideit);
    EXPECT_FALSE(display->isOpeninventory);
    EXPECT_EQ(hand->currentState(), "InEquip");
}

// The argument is used directly as an index, so a ToolCase must hold 0 to 3. The arguments outside
// that range are tested with plain integers instead.
const char* toolName(const ToolCase& c) {
    static const char* const names[] = {"Crowbar", "Key1", "Key2", "Key3"};
    return names[c.argument];
}
void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << toolName(c);
}

// The arguments 0, 1, 2, 3 give the whatItem codes 2, 1, 3, 4. Flags and hand objects follow the
// argument order, so only the code needs a translation.
INSTANTIATE_TEST_SUITE_P(ByArgument, ToolChoice,
                         ::testing::Values(ToolCase{0, "1000", 2, "1000"}, ToolCase{1, "0100", 1, "0100"},
                                           ToolCase{2, "0010", 3, "0010"}, ToolCase{3, "0001", 4, "0001"}),
                         [](const auto& info) { return std::string(toolName(info.param)); });

TEST_F(InventoryPanel, AnArgumentOutsideTheToolsOnlyTakesTheHandOut) {
    display->HandleItem(1);
    display->Putdown();
    display->ShowInventory();
    // The values 4 and -1 lie directly beside the valid range 0 to 3. Such an argument keeps key 1
    // as the choice, but still closes the panel, clears Hideit and plays the take-out state.
    for (int i : {7, -1, 4}) {
        SCOPED_TRACE(i);
        display->HandleItem(i);
        EXPECT_EQ(flags(), "0100");
        EXPECT_EQ(DisplayInventory::whatItem.get(), 1);
        EXPECT_EQ(shown(display->handful), "0100");
        EXPECT_FALSE(DisplayInventory::Hideit);
        EXPECT_FALSE(display->isOpeninventory);
        EXPECT_EQ(hand->currentState(), "InEquip");
    }
}

TEST_F(InventoryPanel, OwnedToolsShowInThePanelsOwnOrder) {
    // ExistingItems: crowbar, key 2, key 1, key 3 ("Crwbar", "mstrkey", "key", "mstrkey3").
    const char* keys[] = {"Crwbar", "mstrkey", "key", "mstrkey3"};
    // The two middle places are swapped compared with the tool arguments: "mstrkey" shows index 1,
    // which is key 2, and "key" shows index 2, which is key 1.
    const char* expected[] = {"1000", "0100", "0010", "0001"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(keys[i]);
        // Clearing the store first leaves one owned tool per round, so a tool from the round
        // before must disappear again.
        prefs->deleteAll();
        prefs->setInt(keys[i], 1);
        world.step();
        EXPECT_EQ(shown(display->ExistingItems), expected[i]);
    }
    // The last round left "mstrkey3" at 1, so the crowbar joins key 3 and the expected string is
    // "1001".
    prefs->setInt("Crwbar", 2);
    world.step();
    EXPECT_EQ(shown(display->ExistingItems), "1001") << "any value above 0 counts as owned";
}

// ShowInventory is a toggle: the first call opens the panel, the second closes it. The settings
// component is checked after a step and is enabled exactly when the panel is closed.
TEST_F(InventoryPanel, OpenPanelSwitchesTheSettingsOff) {
    display->ShowInventory();
    world.step();
    EXPECT_TRUE(display->inventory->activeSelf());
    EXPECT_FALSE(settings->enabled());
    display->ShowInventory();
    world.step();
    EXPECT_FALSE(display->inventory->activeSelf());
    EXPECT_TRUE(settings->enabled());
}

struct ShakeCase {
    const char* name;
    engine::Vec3 g;
    float threshold;
    bool shaking;
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShakeTest : public InventoryPanel, public ::testing::WithParamInterface<ShakeCase> {};

// The length of the reading is compared with a strict "greater than", and a reading that is
// practically zero is refused whatever the threshold is.
TEST_P(ShakeTest, CountsOnlyAboveTheThreshold) {
    const ShakeCase& c = GetParam();
    display->shakeThreshold = c.threshold;
    input->setAcceleration(c.g);
    world.step();
    EXPECT_EQ(display->IsShaking(), c.shaking);
}

// The reading (1, -1, 0.5) has length 1.5 and passes 1.4 although no axis goes beyond 1. The
// threshold -1 lets any length through, which isolates the zero check: a length of about 7e-6
// counts as zero, about 1.4e-5 does not.
INSTANTIATE_TEST_SUITE_P(
    Readings, ShakeTest,
    ::testing::Values(ShakeCase{"AtRest", {0.f, -1.f, 0.f}, 1.5f, false},
                      ShakeCase{"AtTheThreshold", {1.5f, 0.f, 0.f}, 1.5f, false},
                      ShakeCase{"JustAbove", {1.5001f, 0.f, 0.f}, 1.5f, true},
                      ShakeCase{"ByLengthNotByAxis", {1.f, -1.f, 0.5f}, 1.4f, true},
                      ShakeCase{"ZeroNeverCounts", {0.f, 0.f, 0.f}, -1.f, false},
                      ShakeCase{"WithinTheZeroTolerance", {5e-6f, 5e-6f, 0.f}, -1.f, false},
                      ShakeCase{"JustOutsideTheZeroTolerance", {1e-5f, 1e-5f, 0.f}, -1.f, true},
                      ShakeCase{"LowerThresholdPerScene", {0.f, -1.f, 0.f}, 0.9f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryPanel, ShakingWithoutAToolLogsNoneEveryShakingFrame) {
    // Code 0 stands for no choice, so a shake has nothing to toggle: Hideit keeps its value and
    // the animator never enters a state.
    DisplayInventory::whatItem = 0;
    shakeFor(3);
    int nones = 0;
    for (const std::string& line : engine::Log::lines()) nones += line == "None";
    EXPECT_EQ(nones, 3);
    EXPECT_TRUE(DisplayInventory::Hideit);
    EXPECT_EQ(hand->currentState(), "");
}

TEST_F(InventoryPanel, EachShakingFramePutsTheToolAwayOrTakesItOut) {
    // Choosing the crowbar leaves it in the hand, so Hideit starts as false. The flips then give
    // true, false, and for the last three frames true, false, true.
    display->HandleItem(0);
    shakeFor(1);
    EXPECT_TRUE(DisplayInventory::Hideit);
    EXPECT_EQ(hand->currentState(), "OutEquip");
    EXPECT_EQ(shown(display->handful), "1000") << "the animation carries the tool, not the objects";
    shakeFor(1);
    EXPECT_FALSE(DisplayInventory::Hideit);
    EXPECT_EQ(hand->currentState(), "InEquip");
    shakeFor(3);  // no debounce: three frames flip three times
    EXPECT_TRUE(DisplayInventory::Hideit);
}

TEST_F(InventoryPanel, TheButtonDoesWhatAShakeDoes) {
    // The same toggle with the same animation states, for players who cannot shake a phone.
    display->PutAwayOrTakeOut();
    EXPECT_TRUE(engine::Log::contains("None"));
    EXPECT_TRUE(DisplayInventory::Hideit);
    display->HandleItem(2);
    display->PutAwayOrTakeOut();
    EXPECT_TRUE(DisplayInventory::Hideit);
    EXPECT_EQ(hand->currentState(), "OutEquip");
    display->PutAwayOrTakeOut();
    EXPECT_FALSE(DisplayInventory::Hideit);
    EXPECT_EQ(hand->currentState(), "InEquip");
}

TEST_F(InventoryPanel, ANewChoiceReplacesTheOldOneSoOnlyOneFlagHolds) {
    // The list goes through the four tools and then back to two earlier ones, so a flag left over
    // from any previous choice would raise the count above one.
    for (int i : {0, 1, 2, 3, 1, 0}) {
        display->HandleItem(i);
        const std::string chosen = flags();
        EXPECT_EQ(std::count(chosen.begin(), chosen.end(), '1'), 1) << "after choosing " << i;
    }
}

}  // namespace
}  // namespace itemstest
