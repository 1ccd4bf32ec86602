// The HUD clock and the phone door of the chapter after the chase.

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/settings/Activephone.h"
#include "game/settings/Timer.h"
#include "game/state/StoryData.h"
#include "tests/TestNames.h"
#include "tests/game/settings/SettingsWorld.h"

namespace {

using game::Activephone;

struct ClockCase {
    double seconds;
    const char* text;
};

// GoogleTest finds this overload by the argument's type and prints the seconds in a failure
// message instead of the bytes of the struct.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class ClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockText, MinutesAndTwoDigitSecondsThatNeverReadSixty) {
    char text[32];
    game::Timer::format(GetParam().seconds, text);
    EXPECT_STREQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockText,
                         ::testing::Values(ClockCase{0.0, "0:00"}, ClockCase{4.99, "0:05"},
                                           ClockCase{5.0, "0:05"}, ClockCase{59.4, "0:59"},
                                           ClockCase{59.6, "0:59"}, ClockCase{60.0, "1:00"},
                                           ClockCase{119.7, "1:59"}, ClockCase{725.2, "12:05"}),
                         [](const auto& i) {
                             // The time goes into the test name as whole hundredths, 59.4 as 5940
                             // and 59.6 as 5960, because GoogleTest takes no dot in a parameter
                             // name and the names within a suite must differ.
                             return testnames::number("Centiseconds", std::llround(i.param.seconds * 100));
                         });

class ClockPhoneTest : public settingstest::SettingsWorld {};

TEST_F(ClockPhoneTest, ClockCountsGameTimeFromTheSceneStart) {
    engine::Label* clock = nullptr;
    start(
        [&](engine::World& w) {
            auto& o = w.createObject("clock");
            // The builder runs again when scene 3 is loaded below, so clock then points at the new
            // scene's label.
            clock = &o.addComponent<engine::Label>();
            o.addComponent<game::Timer>();
        },
        3);
    // At 60 frames a second these make 5 s, and a sum that falls a hair short still reads 0:05, as
    // 4.99 does above.
    world->stepFrames(300);
    EXPECT_EQ(clock->text, "0:05");
    world->loadScene(3);  // a new scene starts its own clock
    world->stepFrames(2);
    EXPECT_EQ(clock->text, "0:00");
}

// The collider has two expected values because it is checked right after the start and again one
// frame later: at stage 10 with the phone picked up it starts off and is on after the frame.
struct DoorCase {
    const char* name;
    int stage;
    bool pickedUp;
    bool phoneShown;
    bool colliderAtCreation;
    bool colliderLater;
};

void PrintTo(const DoorCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter alone, since SettingsWorld already derives from
// ::testing::Test and TestWithParam would bring that base in a second time.
class PhoneDoor : public settingstest::SettingsWorld, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(PhoneDoor, ColliderAndPhoneByStageAndPickUp) {
    const DoorCase& c = GetParam();
    // The stage has to be stored before start, because the phone and the collider already depend
    // on it before the first step.
    prefs->setInt("Progressing", c.stage);
    engine::BoxCollider* collider = nullptr;
    Activephone* door = nullptr;
    start(
        [&](engine::World& w) {
            w.addSystem<engine::PhysicsWorld>();
            w.createObject("story").addComponent<game::StoryData>();
            auto& o = w.createObject("phone door");
            collider = &o.addComponent<engine::BoxCollider>();
            door = &o.addComponent<Activephone>();
            door->phone = w.createObject("phone").ref();
            // The flag is static and reads 0 after a start, as the restart test below expects, so
            // it is set inside the builder once the door exists; a value set before start would be
            // lost.
            Activephone::signaltoint = c.pickedUp ? 1 : 0;
        },
        8);
    EXPECT_TRUE(engine::Log::contains(std::to_string(c.stage)));
    EXPECT_EQ(door->phone->activeSelf(), c.phoneShown);
    EXPECT_EQ(collider->enabled(), c.colliderAtCreation);
    world->step();
    EXPECT_EQ(collider->enabled(), c.colliderLater);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhoneDoor,
                         ::testing::Values(DoorCase{"stage9", 9, false, true, false, false},
                                           DoorCase{"stage9PickedUp", 9, true, false, true, true},
                                           DoorCase{"stage10", 10, false, false, false, false},
                                           DoorCase{"stage10PickedUp", 10, true, false, false, true},
                                           DoorCase{"stage11", 11, false, false, false, false},
                                           DoorCase{"stage11PickedUp", 11, true, false, false, true},
                                           DoorCase{"stage12", 12, false, false, false, true},
                                           DoorCase{"stage12PickedUp", 12, true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockPhoneTest, PickingUpThePhoneOpensTheDoorNextFrameAndARestartForgetsIt) {
    prefs->setInt("Progressing", 9);
    engine::BoxCollider* collider = nullptr;
    // Kept in a variable so that two starts can run it; each run points collider at the new
    // world's component.
    const Build chapter = [&](engine::World& w) {
        w.addSystem<engine::PhysicsWorld>();
        w.createObject("story").addComponent<game::StoryData>();
        auto& o = w.createObject("phone door");
        collider = &o.addComponent<engine::BoxCollider>();
        o.addComponent<Activephone>().phone = w.createObject("phone").ref();
    };
    start(chapter, 8);
    world->step();
    EXPECT_FALSE(collider->enabled());
    Activephone::signaltoint = 1;  // what the phone's pick-up sets
    world->step();
    EXPECT_TRUE(collider->enabled());
    world->findFirst<Activephone>()->Entry();
    world->step();
    EXPECT_EQ(prefs->getInt("Progressing", 0), 10);
    // Entry has moved the stage to 10, where the phone is hidden and the collider off in any case,
    // so stage 9 is put back to let the checks below show the forgotten pick-up.
    prefs->setInt("Progressing", 9);
    start(chapter, 8);  // an application restart: the pick-up is not stored
    EXPECT_EQ(Activephone::signaltoint, 0);
    EXPECT_TRUE(world->findObject("phone"));
    world->step();
    EXPECT_FALSE(collider->enabled());
}

}  // namespace
