/*
 * Supplies the lookup by object name that the inherited marker pass calls for each entry.
 */
#include "game/player/Itemrecognition.h"

#include "engine/core/World.h"

namespace game {

NW_REGISTER(Itemrecognition) {
    TargetIndicator::describe(type);
}

engine::GameObject* Itemrecognition::findTarget(const std::string& entry) const {
    return world().findObject(entry);
}

}  // namespace game
