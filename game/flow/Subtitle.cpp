#include "game/flow/Subtitle.h"

#include "engine/core/TypeRegistry.h"

namespace game {

NW_REGISTER(Subtitle) {
    type.field("text", &Subtitle::text);
}

}  // namespace game
