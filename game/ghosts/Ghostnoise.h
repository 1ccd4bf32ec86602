#pragma once
// A ghost woken by the player's noise.

#include "game/ghosts/ChaseMechanism.h"

namespace game {

/// Hunts while `forenemies` and `Chase` of `Noise` are set.
class Ghostnoise : public ChaseMechanism {
    NW_COMPONENT(Ghostnoise)
  public:
    /// Faces the player, hunts or holds, follows the player, kills, shakes the view.
    void update() override;
};

}  // namespace game
