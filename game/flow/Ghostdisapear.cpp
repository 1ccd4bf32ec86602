/*
 * Tests the stored stage once at start: 8 still shows the ghosts, 9 hides them.
 */
#include "game/flow/Ghostdisapear.h"

#include "game/Visibility.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Ghostdisapear) {
    type.field("ghost_", &Ghostdisapear::ghost_);
}

void Ghostdisapear::start() {
    Visibility::setAll(ghost_, Store::stage(world()) <= 8);
}

}  // namespace game
