/*
 * Starts the `animator` state "Opening ent" on each entry of a "Player" object; with no animator
 * bound, the entry has no effect.
 */
#include "game/flow/OnTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

NW_REGISTER(OnTrigger) {
    type.field("animator", &OnTrigger::animator);
}

void OnTrigger::onTriggerEnter(engine::GameObject& other) {
    if (!other.compareTag("Player")) return;
    if (engine::Animator* a = animator.get()) a->play("Opening ent");
}

}  // namespace game
