#pragma once
// The clock of the HUD: time spent in the current scene, as minutes and seconds.

#include "engine/core/TypeRegistry.h"

namespace engine {
class Label;
}

namespace game {

/// Shows the game time since the scene started as "M:SS" on its own label.
class Timer : public engine::Component {
    NW_COMPONENT(Timer)
  public:
    /// The own label, taken at creation.
    engine::Ref<engine::Label> timerText;
    /// Game time at creation, seconds.
    float startTime = 0.f;

    /// Takes the own label and the start time.
    void start() override;
    /// Writes the elapsed time; it stands still while the game is paused.
    void update() override;

    /// The clock text for a number of elapsed seconds ("0:05"); the seconds never read 60.
    static void format(double elapsed, char (&out)[32]);
};

}  // namespace game
