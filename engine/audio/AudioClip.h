#pragma once
// A sound as the game refers to it: a name (the asset's) and a length.

#include <string>

#include "engine/core/Asset.h"

namespace engine {

/// A sound clip.
class AudioClip : public Asset {
    NW_ASSET(AudioClip)
  public:
    /// Seconds at pitch 1.
    float length = 1.f;
    /// The recipe the sound is made from (content/sounds.json); when the World's SoundBank
    /// has it, its length stands for `length`.
    std::string recipe;
};

}  // namespace engine
