/*
 * Slides an object between two world positions worked out once in start. Each update that finds no
 * transition running starts one towards the position isOpen asks for, so a flip made in mid-slide
 * takes effect when the current slide has ended.
 */
#include "game/interaction/Drawer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Routines.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

NW_REGISTER(Drawer) {
    type.field("closedOffset", &Drawer::closedOffset);
    type.field("openOffset", &Drawer::openOffset);
    type.field("transitionDuration", &Drawer::transitionDuration);
    type.field("isOpen", &Drawer::isOpen);
}

void Drawer::start() {
    initialPosition = transform().position();
    closedPosition = initialPosition + closedOffset;
    openPosition = initialPosition + openOffset;
    transform().setPosition(isOpen ? openPosition : closedPosition);
}

void Drawer::update() {
    if (!isTransitioning) transition_ = startRoutine(TransitionTo(isOpen ? openPosition : closedPosition));
}

void Drawer::onEnable() {
    if (!world().routines().running(transition_)) isTransitioning = false;
}

engine::Routine Drawer::TransitionTo(engine::Vec3 targetPosition) {
    isTransitioning = true;
    const engine::Vec3 startPosition = transform().position();
    float elapsed = 0.f;
    // A duration of 0 skips the loop, and with it the division, so the drawer goes straight to its
    // target.
    while (elapsed < transitionDuration) {
        elapsed += world().time().deltaTime;
        // The last step can overshoot: with a duration of 1 and elapsed at 1.02, the clamp holds t
        // at 1.
        const float t = std::clamp(elapsed / transitionDuration, 0.f, 1.f);
        transform().setPosition(startPosition + (targetPosition - startPosition) * t);
        co_await engine::nextFrame();
    }
    transform().setPosition(targetPosition);
    isTransitioning = false;
}

}  // namespace game
