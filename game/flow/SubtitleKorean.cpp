#include "game/flow/SubtitleKorean.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(SubtitleKorean) {
    type.field("text", static_cast<std::string SubtitleKorean::*>(&Subtitle::text));
}

}  // namespace game
