#pragma once
// A video as the game refers to it: a name (the asset's) and a length.

#include "engine/core/Asset.h"

namespace engine {

/// A video clip.
class VideoClip : public Asset {
    NW_ASSET(VideoClip)
  public:
    /// Seconds.
    float length = 1.f;
};

}  // namespace engine
