/*
 * Registers the Japanese record's fields, all inherited. Even `&SubtitleJapanese::start` would
 * have the type `double Subtitle::*`, hence the explicit casts.
 */
#include "game/flow/SubtitleJapanese.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(SubtitleJapanese) {
    type.field("start", static_cast<double SubtitleJapanese::*>(&Subtitle::start));
    type.field("end", static_cast<double SubtitleJapanese::*>(&Subtitle::end));
    type.field("text", static_cast<std::string SubtitleJapanese::*>(&Subtitle::text));
}

}  // namespace game
