#include "game/items/DisplayInventory.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(DisplayInventory) {}

}  // namespace game
