/*
 * Turns desktop keys into presses of HUD buttons or a shake of the phone. keyDown finds a button
 * by the operation bound to its onClick or by its object's name, and presses it through the
 * EventSystem only if reachable accepts it. A shake lasts longer than one call: keyDown starts it,
 * and beforeFrame feeds it to the input while it goes on.
 */
#include "app/window/KeyActions.h"

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace app {

namespace {

constexpr int kActionButtons = 10;

}  // namespace

bool KeyActions::keyDown(engine::World& world, std::string_view key) {
    if (key == "e") return pressMainAction(world);
    if (key == "f") return pressBoundTo(world, "Onflash");
    if (key == "tab") return pressBoundTo(world, "ShowInventory");
    if (key == "escape") return pressBoundTo(world, "Accesssettings");
    if (key == "q") {
        shake_.start(PhoneShake::kDefaultFrames);
        return true;
    }
    return false;
}

void KeyActions::beforeFrame(engine::World& world) {
    if (shake_.shaking()) shake_.beforeFrame(engine::Input::of(world));
}

bool KeyActions::pressBoundTo(engine::World& world, std::string_view operation) {
    // The button a finger could reach: the pause button under the open pause menu is not it,
    // the menu's resume button (bound to the same operation) is.
    engine::EventSystem& events = engine::EventSystem::of(world);
    engine::GameObject* target = nullptr;
    world.forEachActive<engine::Button>([&](engine::Button& b) {
        // Once target is set the remaining buttons are passed over, so the first match wins.
        if (target || !reachable(world, b.gameObject())) return;
        for (const engine::Binding& binding : b.onClick)
            if (binding.operation && binding.operation->name == operation) target = &b.gameObject();
    });
    return target && events.press(world, *target);
}

// The tap is tried at the centre of the button's rectangle, so a button covered only there counts
// as out of reach.
bool KeyActions::reachable(engine::World& world, const engine::GameObject& button) {
    const std::optional<engine::ScreenRect> rect = engine::EventSystem::screenRectOf(button);
    return rect && engine::EventSystem::takesTaps(button) &&
           engine::EventSystem::of(world).tapReaches(world, button, rect->center());
}

bool KeyActions::pressMainAction(engine::World& world) {
    // The lowest number wins: with ActionButton0 covered and ActionButton1 free, the second is
    // pressed.
    for (int i = 0; i < kActionButtons; ++i) {
        engine::GameObject* button = world.findObject("ActionButton" + std::to_string(i));
        if (button && reachable(world, *button)) return engine::EventSystem::of(world).press(world, *button);
    }
    return false;
}

}  // namespace app
