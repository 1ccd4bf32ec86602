#include "game/settings/Activephone.h"

#include "engine/core/TypeRegistry.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(Activephone) {
    type.operation("Entry", &Activephone::Entry);
}

void Activephone::Entry() {
    StoryData::Story = 10;
}

}  // namespace game
