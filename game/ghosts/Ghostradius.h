#pragma once
// A ghost that wakes when the player first comes near and never lets go.

#include "game/ghosts/ChaseMechanism.h"

namespace game {

/// Hunts from the first time the player is within `chaseDistance`; kills only within it.
class Ghostradius : public ChaseMechanism {
    NW_COMPONENT(Ghostradius)
  public:
    /// Latched once the player first came within `chaseDistance`.
    bool alreadyinthefield = false;
    /// Wake-up radius.
    float chaseDistance = 5.f;

    /// Faces the player, hunts or holds, follows the player, kills, shakes the view.
    void update() override;
};

}  // namespace game
