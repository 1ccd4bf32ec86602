/*
 * Registers `ghostnum` as a field and adds no behaviour.
 */
#include "game/ghosts/GhostNum.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(GhostNum) {
    type.field("ghostnum", &GhostNum::ghostnum);
}

}  // namespace game
