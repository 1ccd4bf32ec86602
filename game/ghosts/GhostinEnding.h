#pragma once
// The ghost of the closing chase.

#include "game/ghosts/ChaseMechanism.h"

namespace game {

/// Hunts once the end trigger has fired; its kill moves the story to step 9.
class GhostinEnding : public ChaseMechanism {
    NW_COMPONENT(GhostinEnding)
  public:
    /// Faces the player, hunts or holds, follows the player, kills, shakes the view.
    void update() override;
};

}  // namespace game
