#include "game/items/CCTVcontrol.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(CCTVcontrol) {}

}  // namespace game
