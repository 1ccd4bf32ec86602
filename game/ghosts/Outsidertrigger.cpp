/*
 * Copies a shared zone flag into the enabled state of the peeking component every frame, so a
 * state set elsewhere lasts only until the next update; an empty reference is skipped.
 */
#include "game/ghosts/Outsidertrigger.h"

#include "engine/core/GameObject.h"
#include "game/interaction/Piecking.h"

namespace game {

NW_REGISTER(Outsidertrigger) {
    type.field("piecking", &Outsidertrigger::piecking);
}

void Outsidertrigger::update() {
    if (piecking) piecking->setEnabled(!isOutside);
}

void Outsidertrigger::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag("Player")) isOutside = true;
}

void Outsidertrigger::onTriggerExit(engine::GameObject& other) {
    if (other.compareTag("Player")) isOutside = false;
}

}  // namespace game
