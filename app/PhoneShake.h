#pragma once
// A shake of the phone as the device's accelerometer reads it: hard jolts from side to side
// for a number of frames, then rest under gravity. The runner's `shake` and the window's Q
// key both play it.

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Input;
}

namespace app {

/// Plays a shake into the input's acceleration, one reading per frame.
class PhoneShake {
  public:
    /// How long a shake lasts unless told otherwise (the runner's `shake`, the Q key).
    static constexpr int kDefaultFrames = 10;

    /// Starts a shake of this many frames (non-positive: none), replacing one in progress.
    void start(int frames) { framesLeft_ = frames > 0 ? frames : 0; }
    /// Drops a shake in progress without the rest under gravity (a new world takes over).
    void stop() { framesLeft_ = 0; }
    bool shaking() const { return framesLeft_ > 0; }
    /// The acceleration of the next frame while shaking (its last frame is gravity); nothing
    /// once the shake is over.
    std::optional<engine::Vec3> nextReading();
    /// Feeds the next reading, if any, into the input; call before each frame.
    void beforeFrame(engine::Input& input);

  private:
    int framesLeft_ = 0;
};

}  // namespace app
