/*
 * Starts "Dd pic" on the linked animator, then destroys the object that owns this component,
 * whether or not an animator is set.
 */
#include "game/ghosts/AnimationHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

NW_REGISTER(AnimationHandler) {
    type.field("animator", &AnimationHandler::animator);
    type.operation("Playanims", &AnimationHandler::Playanims);
}

void AnimationHandler::Playanims() {
    if (animator) animator->play("Dd pic");
    world().destroy(gameObject());
}

}  // namespace game
