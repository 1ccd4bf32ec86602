#include "game/flow/Diary.h"

namespace game {

NW_REGISTER(Diary) {}

}  // namespace game
