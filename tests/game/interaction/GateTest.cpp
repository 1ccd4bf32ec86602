// The four gate counters and the gates' looks at scene start.

#include "game/interaction/Gatemanager.h"
#include "game/interaction/Gatenum.h"
#include "tests/game/interaction/ProbeScene.h"

namespace interactiontest {
namespace {

using GateTest = ProbeScene;

// Gate1 and Gate3 are not stored, so their counters load as 0. The counters are class-wide, so the
// test can raise one directly between frames.
TEST_F(GateTest, CountersLoadFromTheStoreAndAreWrittenBackEveryFrame) {
    prefs->setInt("Gate2", 1);
    prefs->setInt("Gate4", 3);
    world.createObject("gates").addComponent<game::Gatenum>();
    world.step();
    EXPECT_EQ(game::Gatenum::Gate_1, 0);
    EXPECT_EQ(game::Gatenum::Gate_2, 1);
    EXPECT_EQ(game::Gatenum::Gate_4, 3);
    // Changed in memory only. The next step must carry it to the store, while the untouched Gate4
    // is written back as the same 3.
    game::Gatenum::Gate_3 += 1;
    world.step();
    EXPECT_EQ(stored("Gate3"), 1);
    EXPECT_EQ(stored("Gate4"), 3);
}

// With no holder in the world nothing writes the counter out. The later load then replaces the 1
// in memory with the stored 0.
TEST_F(GateTest, CounterRaisedWithoutAHolderIsLostWhenTheNextHolderLoads) {
    game::Gatenum::Gate_1 = 1;
    world.step();
    EXPECT_EQ(stored("Gate1"), 0);
    world.createObject("gates").addComponent<game::Gatenum>();
    world.step();
    EXPECT_EQ(game::Gatenum::Gate_1, 0);
}

TEST_F(GateTest, GatesStartOpenOrShutByTheirStoredCounters) {
    prefs->setInt("Gate1", 1);
    prefs->setInt("Gate3", 2);  // entered twice: still open
    auto& manager = world.createObject("gatemanager").addComponent<game::Gatemanager>();
    manager.Doors1 = objects("gate1-", 3);
    manager.Doors2 = objects("gate2-", 3);
    manager.Doors3 = objects("gate3-", 3);
    manager.Doors4 = objects("gate4-", 3);
    manager.padlock1 = object("padlock1");
    world.step();
    // Spells a gate as one digit per object. "010" (only the middle one active) goes with a
    // counter of 1 or 2, "101" with a counter of 0.
    auto looks = [](const std::vector<engine::ObjectRef>& gate) {
        std::string s;
        for (const auto& o : gate) s += o->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(looks(manager.Doors1), "010");
    EXPECT_EQ(looks(manager.Doors2), "101");
    EXPECT_EQ(looks(manager.Doors3), "010");
    EXPECT_EQ(looks(manager.Doors4), "101");
    EXPECT_FALSE(manager.padlock1->activeSelf());
}

}  // namespace
}  // namespace interactiontest
