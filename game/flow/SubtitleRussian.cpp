/*
 * Registers the Russian record's fields, which it inherits; a field added to `Subtitle` needs its
 * own cast line here too.
 */
#include "game/flow/SubtitleRussian.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(SubtitleRussian) {
    type.field("start", static_cast<double SubtitleRussian::*>(&Subtitle::start));
    type.field("end", static_cast<double SubtitleRussian::*>(&Subtitle::end));
    type.field("text", static_cast<std::string SubtitleRussian::*>(&Subtitle::text));
}

}  // namespace game
