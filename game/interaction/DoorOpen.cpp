/*
 * Keeps a door open between visits through one integer in the store. OpenObject writes 1 under
 * objectID, and the next start reads it back, switches the collider off and shows entry 1 of the
 * looks.
 */
#include "game/interaction/DoorOpen.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/Visibility.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(DoorOpen) {
    type.field("objectID", &DoorOpen::objectID);
    type.field("doorstab", &DoorOpen::doorstab);
    type.operation("OpenObject", &DoorOpen::OpenObject);
}

void DoorOpen::start() {
    colliders = gameObject().getComponent<engine::BoxCollider>();
    const bool opened = Store::getInt(world(), objectID) == 1;
    if (colliders) colliders->setEnabled(!opened);
    Visibility::showOnly(doorstab, opened ? 1 : 0);
}

void DoorOpen::OpenObject() {
    // The collider and the look stay as they are until start runs again.
    Store::setIntNow(world(), objectID, 1);
}

}  // namespace game
