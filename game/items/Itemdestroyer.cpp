/*
 * Keeps a picked-up item from coming back: CollectedObject sets its record to 1 and destroys it,
 * and start destroys it again whenever that record is found.
 */
#include "game/items/Itemdestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Itemdestroyer) {
    type.field("objectID", &Itemdestroyer::objectID);
    type.operation("CollectedObject", &Itemdestroyer::CollectedObject);
}

void Itemdestroyer::start() {
    if (Store::getInt(world(), objectID) == 1) world().destroy(gameObject());
}

void Itemdestroyer::CollectedObject() {
    Store::setIntNow(world(), objectID, 1);
    world().destroy(gameObject());
}

}  // namespace game
