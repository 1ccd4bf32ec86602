#pragma once
// Screen markers over targets found by object name, every frame.

#include "game/player/TargetIndicator.h"

namespace game {

/// Markers over named targets, updated every frame.
class Itemrecognition : public TargetIndicator {
    NW_COMPONENT(Itemrecognition)
  public:
    /// Runs Movings.
    void update() override { Movings(); }

  protected:
    engine::GameObject* findTarget(const std::string& entry) const override;
};

}  // namespace game
