/*
 * Sits between the effects' own settings and what is drawn. The effects are read and never
 * changed, so turning the reduction off brings back their full strength at once.
 */
#include "engine/render/ScreenComfort.h"

#include "engine/core/World.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/DigitalGlitch.h"

namespace engine {

ScreenComfort& ScreenComfort::of(World& world) {
    if (ScreenComfort* comfort = world.system<ScreenComfort>()) return *comfort;
    return world.addSystem<ScreenComfort>();
}

// A const World cannot be given a new system, so readers use this and must handle null.
const ScreenComfort* ScreenComfort::find(const World& world) {
    return world.system<ScreenComfort>();
}

float ScreenComfort::glitchIntensity(const DigitalGlitch& glitch) const {
    return reduceFlashing ? 0.f : glitch.intensity;
}

float ScreenComfort::shakeGain(const CameraNoise& noise) const {
    // While reduced, a gain of 2 is drawn as 0.3.
    return reduceFlashing ? noise.amplitudeGain * kReducedShake : noise.amplitudeGain;
}

Vec3 ScreenComfort::shakeOffset(const CameraNoise& noise, double time) const {
    return reduceFlashing ? noise.offsetAt(time) * kReducedShake : noise.offsetAt(time);
}

}  // namespace engine
