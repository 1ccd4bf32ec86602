#pragma once
// Game time, frame time and time scale of one World.

#include <cstdint>

namespace engine {

/// Slack when comparing game times: a wait of 0.1 s is due after six frames of 1/60 s, even
/// though the sums of frame times round a little below the exact value.
inline constexpr double kTimeEpsilon = 1e-7;

/// Clock of a World. Game time advances by the frame time times the time scale.
struct Time {
    double time = 0.0;                  ///< game time in seconds (held while timeScale is 0)
    double unscaledTime = 0.0;          ///< seconds since the World started, ignoring the scale
    float deltaTime = 0.f;              ///< game seconds of the current frame
    float unscaledDeltaTime = 0.f;      ///< real seconds of the current frame
    float timeScale = 1.f;              ///< 0 pauses game time
    float fixedFrameTime = 1.f / 60.f;  ///< frame time of headless runs
    int targetFrameRate = 60;           ///< frames per second the window loop paces itself to
    uint64_t frameCount = 0;            ///< frames stepped so far; the current frame's number
};

}  // namespace engine
