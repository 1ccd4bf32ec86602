/*
 * Registers the door's three data fields under their own names; the class has no behaviour.
 */
#include "game/flow/Scenetransition.h"

namespace game {

NW_REGISTER(Scenetransition) {
    type.field("values", &Scenetransition::values);
    type.field("ExitandOut", &Scenetransition::ExitandOut);
    type.field("clipsound", &Scenetransition::clipsound);
}

}  // namespace game
