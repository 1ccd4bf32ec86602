// Collectable disks and things to pick up under the look probe.

#include <ostream>
#include <string>

#include "game/ghosts/AnimationHandler.h"
#include "game/items/Collectables.h"
#include "game/items/Inventory.h"
#include "game/items/Itemdestroyer.h"
#include "game/items/Items.h"
#include "game/items/Phonefall.h"
#include "game/settings/Activephone.h"
#include "game/settings/Datamanager.h"
#include "tests/TestNames.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

using PickupTest = ProbeScene;

// Drives the probe through whole frames: an object goes ahead of the view, a frame runs, a tap on
// the main touch area is fed in where a touch is tested, and the outcome is read back. Results are
// looked for in several places: the store, the static counters of the game classes, the sound last
// started on the pick-up source, and whether the object still exists. Existence is read through an
// ObjectRef, which tests false once its object is gone. A parameterized suite covers the item
// kinds, while single tests cover disks, the phone and an animated picture.
TEST_F(PickupTest, PromptsInEveryLanguage) {
    engine::GameObject& disk = place("Collectables");
    disk.addComponent<game::Collectables>();
    // Indexed by language, so the order must follow kLanguages: language 2 expects the third entry
    // of each table.
    const char* collect[] = {"Collect", "集める", "收集", "수집하기", "Собрать"};
    const char* pick[] = {"Pick", "拾う", "拾起", "줍기", "Подобрать"};
    for (int language : kLanguages) {
        setLanguage(language);
        // Only the tag changes between the two halves. The component stays on the object, so the
        // prompt has to follow the tag.
        disk.setTag("Collectables");
        world.step();
        EXPECT_EQ(slotText(3), collect[language]);
        disk.setTag("Item");
        world.step();
        EXPECT_EQ(slotText(3), pick[language]);
        EXPECT_EQ(shownSlots(), "000100");
        EXPECT_EQ(shownButtons(), "10000");
    }
}

TEST_F(PickupTest, CollectingADiskRecordsCountsAndRemovesIt) {
    engine::GameObject& disk = place("Collectables");
    disk.addComponent<game::Collectables>().objectID = "disk-kitchen";
    // Taken while the disk exists; once the tap has destroyed the object, the plain reference must
    // not be used.
    const engine::ObjectRef ref = disk.ref();
    world.step();
    tapAndStep(mainArea);
    EXPECT_EQ(pickup->lastStarted(), probe->sounds[0]);
    EXPECT_EQ(stored("disk-kitchen"), 1);
    EXPECT_EQ(game::Datamanager::collecteddisk, 1);
    EXPECT_TRUE(probe->Collected->activeSelf());
    EXPECT_FALSE(ref);
}

TEST_F(PickupTest, CollectedDiskStaysGoneOnTheNextVisit) {
    prefs->setInt("disk-attic", 1);
    // Made without place() and never tapped, so the removal has to come from the 1 already stored
    // under the disk's key.
    engine::GameObject& disk = world.createObject("disk");
    disk.addComponent<game::Collectables>().objectID = "disk-attic";
    const engine::ObjectRef ref = disk.ref();
    world.step();
    EXPECT_FALSE(ref);
}

struct ItemCase {
    int itemId;
    int sound;  // -1: none
    // Null for a kind with no counter to check; the test then skips the count.
    engine::ClassField<int>* count;
    // When false, the test expects 0, which is also what stored() returns for a missing key.
    bool recorded;
};

// The case's name, for the test names and for GoogleTest's messages.
std::string caseName(const ItemCase& c) {
    return testnames::number("ItemId", c.itemId);
}
// Has to stay in the namespace of ItemCase, because GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << caseName(c);
}

class ItemPickup : public ProbeScene, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemPickup, SetsItsCountAndRecordsItByKind) {
    const ItemCase& c = GetParam();
    engine::GameObject& o = place("Item");
    o.addComponent<game::Items>().ItemID = c.itemId;
    o.addComponent<game::Itemdestroyer>().objectID = "item-record";
    const engine::ObjectRef ref = o.ref();
    world.step();
    tapAndStep(mainArea);
    // The sign check also guards the index: -1 cast to size_t would be a huge subscript into
    // sounds.
    if (c.sound >= 0) {
        EXPECT_EQ(pickup->lastStarted(), probe->sounds[static_cast<size_t>(c.sound)]);
        EXPECT_EQ(pickup->oneShotCount(), 1);
        EXPECT_FALSE(ref);
    } else {
        EXPECT_EQ(pickup->oneShotCount(), 0);
        EXPECT_TRUE(ref);
    }
    if (c.count) {
        EXPECT_EQ(c.count->get(), 1);
    }
    EXPECT_EQ(stored("item-record"), c.recorded ? 1 : 0);
}

// Kind 4 raises a counter but leaves no record. Kind 7 is the case without effect: no sound, no
// record, and the object remains.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemPickup,
                         ::testing::Values(ItemCase{1, 0, &game::Inventory::Crobar, true},
                                           ItemCase{2, 1, &game::Inventory::masterky_2, true},
                                           ItemCase{3, 1, &game::Inventory::masterkey, true},
                                           ItemCase{4, 2, &game::Inventory::Paperfound, false},
                                           ItemCase{5, 1, &game::Inventory::masterky_3, true},
                                           ItemCase{6, 0, &game::Inventory::Teddy, true},
                                           ItemCase{7, -1, nullptr, false}),
                         [](const auto& i) { return caseName(i.param); });

TEST_F(PickupTest, CrowbarWritesItsNewCountToTheLog) {
    place("Item").addComponent<game::Items>().ItemID = 1;
    world.step();
    tapAndStep(mainArea);
    // SetUp clears the log, so text from an earlier test cannot satisfy this.
    EXPECT_TRUE(engine::Log::contains("1"));
}

TEST_F(PickupTest, PhoneRaisesTheSignalAndGoes) {
    engine::GameObject& phone = place("Item");
    phone.addComponent<game::Phonefall>();
    const engine::ObjectRef ref = phone.ref();
    world.step();
    tapAndStep(mainArea);
    EXPECT_EQ(game::Activephone::signaltoint, 1);
    EXPECT_EQ(pickup->lastStarted(), probe->sounds[0]);
    EXPECT_FALSE(ref);
}

TEST_F(PickupTest, PictureWithAnAnimationPlaysItsFallAndGoes) {
    engine::GameObject& picture = place("Item");
    // The animator sits on its own object, so its state can still be read after the picture is
    // gone.
    auto& animator = world.createObject("picture-anim").addComponent<engine::Animator>();
    animator.addState("Dd pic", 1.f);
    picture.addComponent<game::AnimationHandler>().animator = &animator;
    const engine::ObjectRef ref = picture.ref();
    world.step();
    tapAndStep(mainArea);
    EXPECT_EQ(animator.currentState(), "Dd pic");
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace interactiontest
