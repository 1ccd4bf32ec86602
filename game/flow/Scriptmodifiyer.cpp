/*
 * Overwrites the stored progress at start, whatever was saved before; an unset `Modify` stores 0.
 */
#include "game/flow/Scriptmodifiyer.h"

#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Scriptmodifiyer) {
    type.field("Modify", &Scriptmodifiyer::Modify);
}

void Scriptmodifiyer::start() {
    Store::setInt(world(), Keys::Progressing, Modify);
}

}  // namespace game
