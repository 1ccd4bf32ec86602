#pragma once
// Renders a sound recipe into samples: each layer's wave under its envelope, summed and
// kept below full scale. The same recipe always gives the same samples.

#include <cstdint>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

/// Mono 16-bit samples of a recipe at a sample rate, exactly its length long.
std::vector<int16_t> synthesize(const SoundRecipe& recipe, int sampleRate);

}  // namespace engine
