/*
 * Supplies the tag lookup that the inherited marker pass calls for each target entry.
 */
#include "game/player/Iphonerecognition.h"

#include "engine/core/World.h"

namespace game {

NW_REGISTER(Iphonerecognition) {
    TargetIndicator::describe(type);
}

engine::GameObject* Iphonerecognition::findTarget(const std::string& entry) const {
    return world().findObjectWithTag(entry);
}

}  // namespace game
