/*
 * Holds one static pause flag and applies it to the world every frame. Accesssettings() merely
 * flips the flag; the next update() turns it into time scale, frozen look and panel visibility.
 */
#include "game/settings/Ingamesettingcontrol.h"

#include "engine/character/FirstPersonController.h"
#include "engine/character/FirstPersonInput.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/Visibility.h"

namespace game {

namespace {
constexpr int kMainMenuScene = 10;
}

NW_REGISTER(Ingamesettingcontrol) {
    type.field("settings", &Ingamesettingcontrol::settings);
    type.field("input", &Ingamesettingcontrol::input);
    type.field("firstPerson", &Ingamesettingcontrol::firstPerson);
    type.field("invent", &Ingamesettingcontrol::invent);
    type.operation("Accesssettings", &Ingamesettingcontrol::Accesssettings);
    type.operation("Gomainmenu", &Ingamesettingcontrol::Gomainmenu);
}

void Ingamesettingcontrol::start() {
    // A controller assigned in the scene wins over the search.
    if (!firstPerson) firstPerson = world().findFirst<engine::FirstPersonController>();
    // The flag is static, so a pause left by an earlier instance, for example after Gomainmenu(),
    // has to be cleared here.
    ispause = false;
    Visibility::set(settings, false);
    engine::Input& input = engine::Input::of(world());
    input.cursorLockState = engine::CursorLockMode::Locked;
    input.cursorVisible = false;
}

void Ingamesettingcontrol::update() {
    // Both branches run every frame: while running, the time scale is held at 1.
    if (firstPerson) firstPerson->PauseRotate = ispause;
    // update() has to keep running at time scale 0, since it is what restores 1 after a resume.
    world().time().timeScale = ispause ? 0.f : 1.f;
    Visibility::set(invent, !ispause);
    Visibility::set(settings, ispause);
}

void Ingamesettingcontrol::Accesssettings() {
    ispause = !ispause;
}

void Ingamesettingcontrol::Gomainmenu() {
    world().loadScene(kMainMenuScene);
}

}  // namespace game
