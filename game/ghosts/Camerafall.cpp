/*
 * Starts a death: the flag goes up first, then the prefab is created with the spawn point's
 * position and rotation, and the animation plays last.
 */
#include "game/ghosts/Camerafall.h"

#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ghosts/IsAlive.h"

namespace game {

NW_REGISTER(Camerafall) {
    type.field("prefab", &Camerafall::prefab);
    type.field("spawnpoint", &Camerafall::spawnpoint);
    type.field("anim", &Camerafall::anim);
    type.operation("SpawnPrefab", &Camerafall::SpawnPrefab);
}

void Camerafall::SpawnPrefab() {
    IsAlive::aliveagain = true;
    // Without a prefab or spawn point `aliveagain` stays raised, but nothing is created and no
    // animation plays.
    if (!prefab || !spawnpoint) return;
    const engine::Transform& at = spawnpoint->transform();
    world().instantiate(*prefab, at.position(), at.rotation());
    if (anim) anim->play("Aliveanim");
}

}  // namespace game
