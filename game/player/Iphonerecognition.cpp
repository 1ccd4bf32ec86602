#include "game/player/Iphonerecognition.h"

namespace game {

NW_REGISTER(Iphonerecognition) {}

}  // namespace game
