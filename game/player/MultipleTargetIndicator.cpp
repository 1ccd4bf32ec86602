#include "game/player/MultipleTargetIndicator.h"

namespace game {

NW_REGISTER(MultipleTargetIndicator) {}

}  // namespace game
