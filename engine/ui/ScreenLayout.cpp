/*
 * Finds or adds the World's layout settings and bounds the safe-area margin.
 */
#include "engine/ui/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

ScreenLayout& ScreenLayout::of(World& world) {
    if (ScreenLayout* layout = world.system<ScreenLayout>()) return *layout;
    return world.addSystem<ScreenLayout>();
}

const ScreenLayout* ScreenLayout::find(const World& world) {
    return world.system<ScreenLayout>();
}

void ScreenLayout::setSafeArea(float fraction) {
    // Clamping would let a NaN through, so finiteness is tested first; infinity therefore gives 0,
    // not the maximum.
    safeArea_ = std::isfinite(fraction) ? std::clamp(fraction, 0.f, kMaxSafeArea) : 0.f;
}

}  // namespace engine
