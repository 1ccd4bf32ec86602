#include "game/flow/GoogleSignin.h"

namespace game {

NW_REGISTER(GoogleSignin) {}

}  // namespace game
