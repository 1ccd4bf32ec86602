#include "game/flow/SubtitleRussian.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(SubtitleRussian) {
    type.field("text", static_cast<std::string SubtitleRussian::*>(&Subtitle::text));
}

}  // namespace game
