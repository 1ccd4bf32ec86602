#pragma once
// A sound as the game refers to it: a name (the asset's) and a length.

#include "engine/core/Asset.h"

namespace engine {

/// A sound clip.
class AudioClip : public Asset {
    NW_ASSET(AudioClip)
  public:
    /// Seconds at pitch 1.
    float length = 1.f;
};

}  // namespace engine
