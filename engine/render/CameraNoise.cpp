#include "engine/render/CameraNoise.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(CameraNoise) {
    type.field("amplitudeGain", &CameraNoise::amplitudeGain);
    type.field("frequencyGain", &CameraNoise::frequencyGain);
    type.field("baseAmplitude", &CameraNoise::baseAmplitude);
}

Vec3 CameraNoise::offsetAt(double time) const {
    // Sums of sines at unrelated rates: smooth, never quite periodic, the same on every run.
    const double t = time * frequencyGain;
    const auto wave = [t](double a, double b) {
        return static_cast<float>(0.6 * std::sin(t * a) + 0.4 * std::sin(t * b + 1.3));
    };
    return Vec3(wave(7.1, 12.7), wave(9.3, 15.1), 0.f) * (baseAmplitude * amplitudeGain);
}

}  // namespace engine
