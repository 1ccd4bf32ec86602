/*
 * Creates a World's quality settings on first request and keeps the chosen level within the list
 * of names.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/World.h"

namespace engine {

QualitySettings& QualitySettings::of(World& world) {
    if (QualitySettings* q = world.system<QualitySettings>()) return *q;
    return world.addSystem<QualitySettings>();
}

bool QualitySettings::setQualityLevel(int index) {
    // With the six default names 0 to 5 pass, while -1 and 6 leave the old level in place.
    if (index < 0 || index >= static_cast<int>(names.size())) return false;
    level_ = index;
    return true;
}

}  // namespace engine
