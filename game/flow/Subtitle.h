#pragma once
// One English subtitle line of a video and its time window.

#include <string>

#include "engine/core/Asset.h"

namespace game {

/// A line shown while the video time t satisfies start ≤ t ≤ end (seconds).
class Subtitle : public engine::Asset {
    NW_ASSET(Subtitle)
  public:
    /// Seconds from the start of the video, inclusive.
    double start = 0.0;
    /// Seconds, inclusive.
    double end = 0.0;
    /// The line to show.
    std::string text;

    /// True when the time lies inside the window.
    bool covers(double t) const { return start <= t && t <= end; }
};

}  // namespace game
