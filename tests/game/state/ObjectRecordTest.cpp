// Per-object records: the operation that writes one makes it reach the file at once, and at
// creation only a record of exactly 1 counts as done.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "game/ghosts/Ghostneeds.h"
#include "game/interaction/DoorOpen.h"
#include "game/items/Collectables.h"
#include "game/items/Itemdestroyer.h"

namespace {

// One way of producing a record: write adds the component to the given object, gives it the id and
// runs its operation.
struct RecordWriter {
    const char* name;
    std::function<void(engine::GameObject&, const std::string& id)> write;
};

// The operation is a template argument, so the lambda needs no capture. It has to be a public
// member function that takes nothing and returns nothing.
template <class T, void (T::*Operation)()>
RecordWriter writer(const char* name) {
    return {name, [](engine::GameObject& o, const std::string& id) {
                T& c = o.addComponent<T>();
                // The id is the key of the record, so it must be set before the operation runs.
                c.objectID = id;
                (c.*Operation)();
            }};
}

// The value stored in the file under key, read through a second connection (-1: absent).
int inTheFile(const std::string& path, const std::string& key) {
    std::vector<engine::PrefsEntry> entries;
    std::string error;
    // An unreadable file gives the same -1 as a missing key; either way the record did not arrive.
    if (!engine::Prefs::read(path, entries, error)) return -1;
    for (const engine::PrefsEntry& e : entries)
        if (e.key == key) return e.value.intValue;
    return -1;
}

TEST(ObjectRecord, EveryWriterPutsItsRecordInTheFileBeforeTheFrameEnds) {
    const RecordWriter writers[] = {
        writer<game::DoorOpen, &game::DoorOpen::OpenObject>("DoorOpen"),
        writer<game::Collectables, &game::Collectables::CollectObject>("Collectables"),
        writer<game::Itemdestroyer, &game::Itemdestroyer::CollectedObject>("Itemdestroyer"),
        writer<game::Ghostneeds, &game::Ghostneeds::Giveit>("Ghostneeds"),
    };
    for (const RecordWriter& w : writers) {
        SCOPED_TRACE(w.name);
        // A new folder for each writer, since all use the id record-1 and an earlier writer's
        // record would otherwise pass for this one's. Declared first, it outlives the store and
        // the world.
        engine::TemporaryFolder folder("nw-record");
        const std::string path = folder.file("prefs.db");
        auto prefs = engine::Prefs::open(path, std::chrono::hours(1));  // no background write in time
        engine::World world(prefs.get());
        world.startAt(0);
        // No step follows, so the operation itself has to flush; a write left for a later frame
        // would be missed.
        w.write(world.createObject("holder"), "record-1");
        EXPECT_EQ(inTheFile(path, "record-1"), 1) << "flushed at once, not left to the store";
    }
}

TEST(ObjectRecord, ADoorCountsAsOpenedOnlyForARecordOfExactlyOne) {
    // 2 and -1 are there to catch a check for nonzero, 0 one for mere presence of the key.
    for (const int record : {0, 1, 2, -1}) {
        SCOPED_TRACE(record);
        auto prefs = engine::Prefs::inMemory();
        prefs->setInt("door-hall", record);
        engine::World world(prefs.get());
        world.startAt(0);
        engine::GameObject& door = world.createObject("door");
        auto& wall = door.addComponent<engine::BoxCollider>();
        // The id arrives after the component is added, so the door looks up its record later, by
        // the end of the first step.
        door.addComponent<game::DoorOpen>().objectID = "door-hall";
        world.step();
        // An opened door has its collider switched off; with any other record the wall still
        // blocks.
        EXPECT_EQ(wall.enabled(), record != 1);
    }
}

}  // namespace
