#pragma once
// A video as the game refers to it: a name (the asset's) and a length.

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

/// A video clip.
class VideoClip : public Asset {
    NW_ASSET(VideoClip)
  public:
    /// Seconds.
    float length = 1.f;
    /// The title shown on the clip's title card, one per language index (0 English, 1 Japanese,
    /// 2 Chinese, 3 Korean, 4 Russian); the asset's name stands in for a missing one.
    std::vector<std::string> titles;
    /// A video file to play in its place (not played yet: the title card shows instead).
    std::string file;
    /// The title in a language, else the English one, else the asset's name.
    const std::string& title(int language) const;
};

}  // namespace engine
