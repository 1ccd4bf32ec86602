/*
 * Arranges the scene once at start from the StoryData step, not from the stored stage. The two
 * arrangements are mirror images, so an object added to one needs its opposite in the other.
 */
#include "game/flow/Endchapter.h"

#include <string>

#include "engine/core/Log.h"
#include "game/Visibility.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(Endchapter) {
    type.field("Tables", &Endchapter::Tables);
    type.field("triger", &Endchapter::triger);
    type.field("ghost", &Endchapter::ghost);
    type.field("triggerpoint", &Endchapter::triggerpoint);
}

void Endchapter::start() {
    engine::Log::write(std::to_string(StoryData::Story));
    if (StoryData::Story == 10) {
        Visibility::set(ghost, false);
        Visibility::set(triger, false);
        Visibility::set(triggerpoint, true);
        Visibility::showOnly(Tables, 1);
        return;
    }
    // Reached for each step except 10, so 9 and 11 both land here.
    Visibility::showOnly(Tables, 0);
    Visibility::set(triger, true);
    Visibility::set(triggerpoint, false);
    Visibility::set(ghost, true);
}

}  // namespace game
