/*
 * Turns the enter and exit events of Player-tagged objects into one flag shared by the whole
 * class; other objects leave it unchanged.
 */
#include "game/ghosts/InsideTrigger.h"

#include "engine/core/GameObject.h"

namespace game {

NW_REGISTER(InsideTrigger) {}

void InsideTrigger::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag("Player")) Outsiding = false;
}

void InsideTrigger::onTriggerExit(engine::GameObject& other) {
    if (other.compareTag("Player")) Outsiding = true;
}

}  // namespace game
