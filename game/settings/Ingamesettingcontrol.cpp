#include "game/settings/Ingamesettingcontrol.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(Ingamesettingcontrol) {}

}  // namespace game
