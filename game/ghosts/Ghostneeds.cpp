/*
 * Makes a gift permanent through the store: `Giveit` writes 1 under `objectID` and destroys the
 * object, and `start` destroys it again whenever it reads that 1.
 */
#include "game/ghosts/Ghostneeds.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Ghostneeds) {
    type.field("objectID", &Ghostneeds::objectID);
    type.operation("Giveit", &Ghostneeds::Giveit);
}

void Ghostneeds::start() {
    if (Store::getInt(world(), objectID) == 1) world().destroy(gameObject());
}

void Ghostneeds::Giveit() {
    Store::setIntNow(world(), objectID, 1);
    world().destroy(gameObject());
}

}  // namespace game
