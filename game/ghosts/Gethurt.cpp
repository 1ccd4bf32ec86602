/*
 * Passes a death on to the linked Camerafall; `health` is only stored here, and `Dead` does not
 * check it.
 */
#include "game/ghosts/Gethurt.h"

#include "engine/core/TypeRegistry.h"
#include "game/ghosts/Camerafall.h"

namespace game {

NW_REGISTER(Gethurt) {
    type.field("health", &Gethurt::health);
    type.field("camerafall", &Gethurt::camerafall);
    type.operation("Dead", &Gethurt::Dead);
}

void Gethurt::Dead() {
    if (camerafall) camerafall->SpawnPrefab();
}

}  // namespace game
