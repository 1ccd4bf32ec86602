#pragma once
// Screen markers over targets found by tag, every frame: the stage-9 set that Chaptertwo
// enables in place of MultipleTargetIndicator.

#include "game/player/TargetIndicator.h"

namespace game {

/// Markers over tagged targets, updated every frame.
class Iphonerecognition : public TargetIndicator {
    NW_COMPONENT(Iphonerecognition)
  public:
    /// Runs Movings.
    void update() override { Movings(); }

  protected:
    engine::GameObject* findTarget(const std::string& entry) const override;
};

}  // namespace game
