#include "app/window/KeyActions.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace app {

namespace {

constexpr int kShakeFrames = 10;
constexpr int kActionButtons = 10;

}  // namespace

bool KeyActions::keyDown(engine::World& world, std::string_view key) {
    if (key == "e") return pressMainAction(world);
    if (key == "f") return pressBoundTo(world, "Onflash");
    if (key == "tab") return pressBoundTo(world, "ShowInventory");
    if (key == "escape") return pressBoundTo(world, "Accesssettings");
    if (key == "q") {
        shakeFramesLeft_ = kShakeFrames;
        return true;
    }
    return false;
}

void KeyActions::beforeFrame(engine::World& world) {
    if (shakeFramesLeft_ <= 0) return;
    // Alternate hard jolts, then rest under gravity, as a shaken phone reads.
    --shakeFramesLeft_;
    engine::Input& input = engine::Input::of(world);
    input.setAcceleration(shakeFramesLeft_ % 2 ? engine::Vec3(3.f, 0.f, 0.f) : engine::Vec3(-3.f, 0.f, 0.f));
    if (shakeFramesLeft_ == 0) input.setAcceleration(engine::Vec3(0.f, -1.f, 0.f));
}

bool KeyActions::pressBoundTo(engine::World& world, std::string_view operation) {
    engine::GameObject* target = nullptr;
    world.forEachActive<engine::Button>([&](engine::Button& b) {
        if (target || !engine::EventSystem::takesTaps(b.gameObject())) return;
        for (const engine::Binding& binding : b.onClick)
            if (binding.operation && binding.operation->name == operation) target = &b.gameObject();
    });
    return target && engine::EventSystem::of(world).press(world, *target);
}

bool KeyActions::pressMainAction(engine::World& world) {
    for (int i = 0; i < kActionButtons; ++i) {
        engine::GameObject* button = world.findObject("ActionButton" + std::to_string(i));
        if (button && engine::EventSystem::takesTaps(*button))
            return engine::EventSystem::of(world).press(world, *button);
    }
    return false;
}

}  // namespace app
