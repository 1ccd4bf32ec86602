#include "game/flow/Casenotes.h"

namespace game {

NW_REGISTER(Casenotes) {}

}  // namespace game
