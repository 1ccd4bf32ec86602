/*
 * Registers a component type without any fields or operations.
 */
#include "game/items/Missingpaper.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(Missingpaper) {}

}  // namespace game
