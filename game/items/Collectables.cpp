/*
 * Ties a disk to its record in the store: CollectObject sets the record to 1, and start removes a
 * disk whose record already holds 1.
 */
#include "game/items/Collectables.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/Counting.h"
#include "game/settings/Datamanager.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Collectables) {
    type.field("objectID", &Collectables::objectID);
    type.operation("CollectObject", &Collectables::CollectObject);
}

void Collectables::start() {
    if (Store::getInt(world(), objectID) == 1) world().destroy(gameObject());
}

void Collectables::CollectObject() {
    Store::setIntNow(world(), objectID, 1);
    // Only collecting raises the count; a disk removed in start is not counted again.
    Datamanager::collecteddisk = Counting::raised(Datamanager::collecteddisk);
    world().destroy(gameObject());
}

}  // namespace game
