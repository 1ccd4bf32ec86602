#pragma once
// Screen markers over targets found by tag, updated five times a second. Chaptertwo enables
// it at every stage but 9.

#include "game/player/TargetIndicator.h"

namespace game {

/// Markers over tagged targets, at most one update per 0.2 s of game time.
class MultipleTargetIndicator : public TargetIndicator {
    NW_COMPONENT(MultipleTargetIndicator)
  public:
    /// Game time at or after which the next update runs.
    float Frame = 0.f;

    /// Runs Movings when it is due.
    void update() override;

  protected:
    engine::GameObject* findTarget(const std::string& entry) const override;
};

}  // namespace game
