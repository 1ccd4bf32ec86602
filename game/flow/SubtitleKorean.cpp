/*
 * Registers the Korean record's fields. They live in `Subtitle`, so each member pointer is cast to
 * name the derived class as its owner.
 */
#include "game/flow/SubtitleKorean.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(SubtitleKorean) {
    type.field("start", static_cast<double SubtitleKorean::*>(&Subtitle::start));
    type.field("end", static_cast<double SubtitleKorean::*>(&Subtitle::end));
    type.field("text", static_cast<std::string SubtitleKorean::*>(&Subtitle::text));
}

}  // namespace game
