/*
 * Registers the scene's light and air settings by name, and looks up the one Environment that
 * applies to a World.
 */
#include "engine/render/Environment.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

NW_REGISTER(Environment) {
    type.field("ambient", &Environment::ambient);
    type.field("fogColor", &Environment::fogColor);
    type.field("fogDensity", &Environment::fogDensity);
    type.field("background", &Environment::background);
}

const Environment* Environment::of(const World& world) {
    const Environment* found = nullptr;
    world.forEachActive<Environment>([&](const Environment& e) {
        // The callback cannot end the walk, so this null test is what keeps the first match when a
        // scene has several.
        if (!found) found = &e;
    });
    return found;
}

}  // namespace engine
