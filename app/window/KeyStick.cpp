/*
 * Turns the held walking keys into a push on the on-screen stick. key only records what is held;
 * beforeFrame looks up the stick a thumb could reach, lets go of the last one if that has changed,
 * and passes on the current push.
 */
#include "app/window/KeyStick.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"

namespace app {

bool KeyStick::key(std::string_view name, bool down) {
    bool* held = name == "w"   ? &forward_
                 : name == "s" ? &back_
                 : name == "a" ? &left_
                 : name == "d" ? &right_
                               : nullptr;
    if (!held) return false;
    *held = down;
    return true;
}

engine::Vec2 KeyStick::push() const {
    // Opposite keys cancel out. W with D gives (1, 1), normalised to about (0.71, 0.71), so a
    // diagonal is no stronger than a straight push.
    const engine::Vec2 sum(static_cast<float>(right_) - static_cast<float>(left_),
                           static_cast<float>(forward_) - static_cast<float>(back_));
    // Normalising a zero vector would divide by zero.
    return sum == engine::Vec2(0.f) ? sum : glm::normalize(sum);
}

engine::OnScreenStick* KeyStick::reachableStick(engine::World& world) {
    engine::OnScreenStick* stick = world.findFirst<engine::OnScreenStick>();
    if (!stick || !stick->isActiveAndEnabled()) return nullptr;
    const engine::RectTransform* base = stick->background.get();
    if (!base) return nullptr;
    // A thumb lands on the base: nothing drawn over the stick may take that tap.
    const bool reached =
        engine::EventSystem::of(world).tapReaches(world, stick->gameObject(), base->screenRect().center());
    return reached ? stick : nullptr;
}

void KeyStick::beforeFrame(engine::World& world) {
    engine::OnScreenStick* stick = reachableStick(world);
    engine::OnScreenStick* last = held_.get();
    // When a screen covers the stick, stick is null, and this is the call that lets the old one
    // go.
    if (last && last != stick) last->holdByKeys(engine::Vec2(0.f));
    held_ = engine::Ref<engine::OnScreenStick>(stick);
    if (stick) stick->holdByKeys(push());
}

}  // namespace app
