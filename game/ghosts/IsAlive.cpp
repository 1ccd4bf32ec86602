#include "game/ghosts/IsAlive.h"

namespace game {

NW_REGISTER(IsAlive) {}

}  // namespace game
