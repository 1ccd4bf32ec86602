// Every state holder loads its keys at creation and mirrors its fields every frame.

#include <functional>

#include "game/flow/SceneOperator.h"
#include "game/flow/Storypanel.h"
#include "game/ghosts/Toyghost.h"
#include "game/items/AdminProfile.h"
#include "game/items/CCTVcontrol.h"
#include "game/items/Inventory.h"
#include "game/items/Noteadd.h"
#include "game/settings/Datamanager.h"
#include "game/settings/Datasettings.h"
#include "game/state/StoryData.h"
#include "tests/game/GameWorld.h"

namespace {

using engine::ClassField;
using engine::World;

// One key under test. field points at a static member, so it can be read and written without an
// instance of the holder; holder only labels failures.
struct HolderKey {
    const char* holder;
    std::function<void(engine::GameObject&)> add;
    const char* key;
    ClassField<int>* field;
};

// Turns a component type into a runtime value, so that holders of unrelated classes fit in one
// table.
template <class T>
std::function<void(engine::GameObject&)> adder() {
    return [](engine::GameObject& o) { o.addComponent<T>(); };
}

// Keys are the exact spellings in the store and often differ from the field: Crwbar fills Crobar,
// and mstrkey fills masterky_2, not masterkey, which has the plain key. A wrong spelling here
// would seed a key that the holder never loads. A holder with several keys has one row for each.
const HolderKey kHolderKeys[] = {
    {"StoryData", adder<game::StoryData>(), "Progressing", &game::StoryData::Story},
    {"SceneOperator", adder<game::SceneOperator>(), "Panel", &game::SceneOperator::Whatscene},
    {"Inventory", adder<game::Inventory>(), "Crwbar", &game::Inventory::Crobar},
    {"Inventory", adder<game::Inventory>(), "mstrkey3", &game::Inventory::masterky_3},
    {"Inventory", adder<game::Inventory>(), "mstrkey", &game::Inventory::masterky_2},
    {"Inventory", adder<game::Inventory>(), "key", &game::Inventory::masterkey},
    {"Inventory", adder<game::Inventory>(), "Paper", &game::Inventory::Paperfound},
    {"Inventory", adder<game::Inventory>(), "Teds", &game::Inventory::Teddy},
    {"Noteadd", adder<game::Noteadd>(), "Notes", &game::Noteadd::Addnotes},
    {"Toyghost", adder<game::Toyghost>(), "TOY", &game::Toyghost::_toyint},
    {"Datamanager", adder<game::Datamanager>(), "Disk", &game::Datamanager::collecteddisk},
    {"Datamanager", adder<game::Datamanager>(), "Updt", &game::Datamanager::Done},
    {"Datamanager", adder<game::Datamanager>(), "APK", &game::Datamanager::newapk},
    {"Datamanager", adder<game::Datamanager>(), "SourceUpdate", &game::Datamanager::newupdates},
    {"Datamanager", adder<game::Datamanager>(), "Noup", &game::Datamanager::Noupdate},
    {"Datasettings", adder<game::Datasettings>(), "Lang", &game::Datasettings::Language},
    {"Datasettings", adder<game::Datasettings>(), "Graph", &game::Datasettings::graphicsindex},
    {"CCTVcontrol", adder<game::CCTVcontrol>(), "CCTV", &game::CCTVcontrol::completedCCTV},
    {"AdminProfile", adder<game::AdminProfile>(), "Vessaly", &game::AdminProfile::DrVessaly},
    {"AdminProfile", adder<game::AdminProfile>(), "Orlenby", &game::AdminProfile::DrOrlenby},
    {"AdminProfile", adder<game::AdminProfile>(), "Prenwick", &game::AdminProfile::Prenwick},
    {"AdminProfile", adder<game::AdminProfile>(), "Tolvane", &game::AdminProfile::Tolvane},
    {"AdminProfile", adder<game::AdminProfile>(), "Ombrin", &game::AdminProfile::Ombrin},
    {"AdminProfile", adder<game::AdminProfile>(), "Pemble", &game::AdminProfile::Pemble},
    {"AdminProfile", adder<game::AdminProfile>(), "Corvith", &game::AdminProfile::corvith},
    {"AdminProfile", adder<game::AdminProfile>(), "mgabigti", &game::AdminProfile::mgabigti},
};

class HeldKeysTest : public gametest::GameWorld {};

// The two numbers are chosen to differ from the default 0 and from each other: 3 in the field can
// only have come from the store, and 4 in the store only from the field.
TEST_F(HeldKeysTest, EveryHolderLoadsItsKeyAtCreationAndWritesItEveryFrame) {
    for (const HolderKey& row : kHolderKeys) {
        SCOPED_TRACE(std::string(row.holder) + " / " + row.key);
        // Rows share one store, so the keys written by the previous row's holder are cleared
        // first.
        prefs->deleteAll();
        prefs->setInt(row.key, 3);
        // The builder holds row by reference and so has to run within this iteration, which
        // startAt sees to.
        scene(5, [&](World& w) { row.add(w.createObject("holder")); });
        world.startAt(5);
        // Read before any step, so a holder that loaded its key only in its first frame would
        // fail.
        EXPECT_EQ(row.field->get(), 3) << "loaded at creation";

        *row.field = 4;
        world.step();
        EXPECT_EQ(stored(row.key), 4) << "written within a frame";
    }
}

// The fields are static and can be changed in any scene, but only a live holder stores them. Code
// that sets Story in a scene without StoryData loses the change.
TEST_F(HeldKeysTest, AChangeMadeWhereNoHolderRunsIsLostAtTheNextHolder) {
    prefs->setInt("Progressing", 6);
    scene(4, [](World&) {});
    scene(3, [](World& w) { w.createObject("story").addComponent<game::StoryData>(); });
    world.startAt(4);
    game::StoryData::Story = 9;
    world.stepFrames(2);
    EXPECT_EQ(stored("Progressing"), 6) << "no StoryData: nothing stored";

    // Scene 3 creates a StoryData, whose load replaces the 9 in memory with the stored 6.
    world.loadScene(3);
    world.step();
    EXPECT_EQ(game::StoryData::Story.get(), 6) << "the next StoryData reloads the stored stage";
}

TEST_F(HeldKeysTest, ToyghostWritesItsRecordAndReadsItBack) {
    scene(4, [](World& w) { w.createObject("toy").addComponent<game::Toyghost>(); });
    start(4);
    // Assigning the field is enough; no save call is needed, because the holder's next frame
    // writes it to TOY.
    game::Toyghost::_toyint = 1;
    world.step();
    EXPECT_EQ(stored("TOY"), 1);
    EXPECT_EQ(game::Toyghost::_toyint.get(), 1);
}

// Unlike the plain holders, the panel changes the number it loads, so each new panel moves the
// count on. Stored 12 gives 13 and stored 6 gives 7. The row with 30 stored shows that the
// prologue replaces a count from an earlier game instead of adding to it.
TEST_F(HeldKeysTest, StoryPanelCountsNightsFromTheStoredNumber) {
    // The prologue stores 12; every later panel adds one to what is stored.
    struct Row {
        bool prologue;
        int storedNights;
        int expected;
    };
    for (const Row& row : {Row{true, 0, 12}, Row{true, 30, 12}, Row{false, 12, 13}, Row{false, 6, 7}}) {
        SCOPED_TRACE(row.storedNights);
        prefs->setInt("Pernig", row.storedNights);
        scene(3, [&](World& w) {
            // The flag is assigned after addComponent returns, so the panel must decide how to
            // count later than that.
            w.createObject("panel").addComponent<game::Storypanel>().isproluge = row.prologue;
        });
        world.startAt(3);
        // A single frame, and the expected values allow a single increment: a panel that counted
        // at creation and again in its update would give 14 for 12.
        world.step();
        EXPECT_EQ(game::Storypanel::pernights.get(), row.expected);
        EXPECT_EQ(stored("Pernig"), row.expected);
    }
}

}  // namespace
