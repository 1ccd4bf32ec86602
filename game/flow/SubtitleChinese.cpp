#include "game/flow/SubtitleChinese.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(SubtitleChinese) {
    type.field("text", static_cast<std::string SubtitleChinese::*>(&Subtitle::text));
}

}  // namespace game
