/*
 * Limits the inherited marker pass by game time and looks targets up by tag.
 */
#include "game/player/MultipleTargetIndicator.h"

#include "engine/core/World.h"

namespace game {

NW_REGISTER(MultipleTargetIndicator) {
    TargetIndicator::describe(type);
    type.field("Frame", &MultipleTargetIndicator::Frame);
}

namespace {
// Seconds of game time between updates.
constexpr double kUpdateInterval = 0.2;
}  // namespace

void MultipleTargetIndicator::update() {
    const double now = world().time().time;
    if (now < Frame) return;
    Movings();
    // Counted from now, not from the missed due time, so a long frame brings no catch-up passes.
    Frame = static_cast<float>(now + kUpdateInterval);
}

engine::GameObject* MultipleTargetIndicator::findTarget(const std::string& entry) const {
    return world().findObjectWithTag(entry);
}

}  // namespace game
