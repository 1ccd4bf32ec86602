#pragma once
// A hospital ghost that hunts once the first gate is open.

#include "game/ghosts/ChaseMechanism.h"

namespace game {

/// Hunts while `forenemies` is set and the stored "Gate1" is above 0.
class GhostAttack : public ChaseMechanism {
    NW_COMPONENT(GhostAttack)
  public:
    /// Faces the player, hunts or holds, follows the player, kills, shakes the view.
    void update() override;
};

}  // namespace game
