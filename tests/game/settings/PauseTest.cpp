// The pause of the in-game settings, the panel's two pages, and the clock and delayed calls
// that stand still while paused.

#include "engine/character/FirstPersonController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/settings/Ingamesettingcontrol.h"
#include "game/settings/Mobilesetting.h"
#include "game/settings/Timer.h"
#include "tests/game/settings/SettingsWorld.h"

namespace {

using game::Ingamesettingcontrol;

// Counts the delayed calls that reach it.
class Alarm : public engine::Component {
    NW_COMPONENT(Alarm)
  public:
    int rung = 0;
    void Ring() { ++rung; }
};

// Registers the method under a name, because a delayed call is requested by that string and not by
// a function pointer.
NW_REGISTER(Alarm) {
    type.operation("Ring", &Alarm::Ring);
}

// Builds a small scene in which one pause control acts on a panel, a button and a player, next to
// a delayed call and a clock that depend on game time.
class PauseTest : public settingstest::SettingsWorld {
  protected:
    void startGame() {
        start(
            [this](engine::World& w) {
                control = &w.createObject("pause").addComponent<Ingamesettingcontrol>();
                control->settings = w.createObject("settingsPanel").ref();
                control->invent = w.createObject("inventoryButton").ref();
                // The control and the test share one controller, so the test can read the rotation
                // lock that the control sets.
                control->firstPerson = controller =
                    &w.createObject("player").addComponent<engine::FirstPersonController>();
                alarm = &w.createObject("alarm").addComponent<Alarm>();
                auto& clock = w.createObject("clock");
                clockText = &clock.addComponent<engine::Label>();
                clock.addComponent<game::Timer>();
            },
            3);
    }
    bool shown(const engine::ObjectRef& o) const { return o->activeSelf(); }

    Ingamesettingcontrol* control = nullptr;
    engine::FirstPersonController* controller = nullptr;
    Alarm* alarm = nullptr;
    engine::Label* clockText = nullptr;
};

TEST_F(PauseTest, CreationHidesThePanelAndLocksTheCursor) {
    // The flag is static and outlives the world, so creation has to clear it or the new scene
    // would begin paused.
    Ingamesettingcontrol::ispause = true;  // left over from an earlier scene
    startGame();
    const engine::Input& input = engine::Input::of(*world);
    EXPECT_FALSE(Ingamesettingcontrol::ispause);
    EXPECT_FALSE(shown(control->settings));
    EXPECT_EQ(input.cursorLockState, engine::CursorLockMode::Locked);
    EXPECT_FALSE(input.cursorVisible);
}

TEST_F(PauseTest, PauseHoldsTimeAndResumeRestoresEverything) {
    startGame();
    // The call is due after one second of game time, of which half passes before the pause.
    alarm->invoke("Ring", 1.f);
    world->stepFrames(30);  // half a second
    control->Accesssettings();
    // The button switches the pause, and the following frame carries it over to time scale,
    // controller and panel.
    world->step();
    EXPECT_EQ(world->time().timeScale, 0.f);
    EXPECT_TRUE(controller->PauseRotate);
    EXPECT_TRUE(shown(control->settings));
    EXPECT_FALSE(shown(control->invent));
    const std::string clockAtPause = clockText->text;
    world->stepFrames(120);  // two seconds of real frames: the call is still not due
    EXPECT_EQ(alarm->rung, 0);
    EXPECT_EQ(clockText->text, clockAtPause);
    control->Accesssettings();
    world->step();
    EXPECT_EQ(world->time().timeScale, 1.f);
    EXPECT_FALSE(controller->PauseRotate);
    EXPECT_FALSE(shown(control->settings));
    EXPECT_TRUE(shown(control->invent));
    // Half a second of the delay is left, which is 30 frames; one more keeps the check from
    // depending on a sum that lands exactly on one second.
    world->stepFrames(31);
    EXPECT_EQ(alarm->rung, 1);
}

TEST_F(PauseTest, RunningGameHoldsTheTimeScaleAtOne) {
    startGame();
    // Neither the paused nor the running value, so the check shows that the control writes the
    // scale again during the frame.
    world->time().timeScale = 0.25f;
    world->step();
    EXPECT_EQ(world->time().timeScale, 1.f);
}

TEST_F(PauseTest, MainMenuFromThePauseLoadsSceneTen) {
    startGame();
    control->Accesssettings();
    world->step();
    control->Gomainmenu();
    // The button just requests the scene, and the change happens in the next step, even though
    // time stands still at this point.
    EXPECT_EQ(world->pendingScene(), 10);
    world->step();
    EXPECT_EQ(world->sceneIndex(), 10);
}

TEST_F(PauseTest, SettingsPagesShowOneAtATime) {
    game::Mobilesetting* pages = nullptr;
    start([&](engine::World& w) {
        pages = &w.createObject("pages").addComponent<game::Mobilesetting>();
        for (const char* name : {"main", "gamma"}) pages->settings.push_back(w.createObject(name).ref());
        // The gamma page is switched on by hand, so that its being hidden after the first frame is
        // the work of the component.
        pages->settings[1]->setActive(true);
    });
    world->step();
    EXPECT_TRUE(shown(pages->settings[0]));
    EXPECT_FALSE(shown(pages->settings[1]));
    // The page buttons take effect at once, so there is no step before the checks.
    pages->ExposureSettings();
    EXPECT_FALSE(shown(pages->settings[0]));
    EXPECT_TRUE(shown(pages->settings[1]));
    pages->Buttonsettings();
    EXPECT_TRUE(shown(pages->settings[0]));
    EXPECT_FALSE(shown(pages->settings[1]));
}

}  // namespace
