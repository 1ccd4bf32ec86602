/*
 * Moves the object once, at start, to the position of a randomly drawn point.
 */
#include "game/ghosts/Randompoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

NW_REGISTER(Randompoints) {
    type.field("points", &Randompoints::points);
}

void Randompoints::start() {
    if (points.empty()) {
        engine::Log::write("No points set in the points array!");
        return;
    }
    const int index = world().random().index(static_cast<int>(points.size()));
    // An empty entry can be drawn as well; the object then stays where the scene put it.
    if (const engine::ObjectRef& point = points[static_cast<size_t>(index)])
        transform().setPosition(point->transform().position());
}

}  // namespace game
