/*
 * Turns a collision with a Player-tagged object into one point off its health and calls Dead when
 * none is left; a player object without a Gethurt is ignored.
 */
#include "game/ghosts/Stone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/ghosts/Gethurt.h"

namespace game {

NW_REGISTER(Stone) {}

void Stone::onCollisionEnter(engine::GameObject& other) {
    if (!other.compareTag("Player")) return;
    Gethurt* hurt = other.getComponent<Gethurt>();
    if (!hurt) return;
    hurt->health -= 1;
    if (hurt->health <= 0) {
        engine::Log::write("Dead");
        hurt->Dead();
    }
}

}  // namespace game
