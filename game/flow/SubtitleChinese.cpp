/*
 * Registers the inherited subtitle fields for the Chinese record; the casts turn pointers to
 * `Subtitle` members into pointers to members of this class.
 */
#include "game/flow/SubtitleChinese.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(SubtitleChinese) {
    type.field("start", static_cast<double SubtitleChinese::*>(&Subtitle::start));
    type.field("end", static_cast<double SubtitleChinese::*>(&Subtitle::end));
    type.field("text", static_cast<std::string SubtitleChinese::*>(&Subtitle::text));
}

}  // namespace game
