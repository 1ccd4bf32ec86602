#include "game/flow/Exitscenario.h"

namespace game {

NW_REGISTER(Exitscenario) {}

}  // namespace game
