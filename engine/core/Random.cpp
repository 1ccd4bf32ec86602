#include "engine/core/Random.h"

namespace engine {

namespace {
// A float draw picks one of kSteps + 1 evenly spaced points from min to max, so both ends
// can come up and the result does not depend on the standard library's distributions.
constexpr uint32_t kSteps = 1u << 24;
}  // namespace

void Random::setSeed(uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

uint32_t Random::below(uint32_t bound) {
    // Rejection keeps the draw unbiased: values from the short last stretch are drawn again.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t value = 0;
    do {
        value = static_cast<uint32_t>(engine_());
    } while (value >= limit);
    return value % bound;
}

int Random::uniformInt(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    if (span > UINT32_MAX) return static_cast<int>(static_cast<int64_t>(min) + engine_());
    return static_cast<int>(static_cast<int64_t>(min) + below(static_cast<uint32_t>(span)));
}

float Random::uniformFloat(float min, float max) {
    if (!(max > min)) return min;
    const uint32_t step = below(kSteps + 1);
    if (step == kSteps) return max;
    const double t = static_cast<double>(step) / kSteps;
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace engine
