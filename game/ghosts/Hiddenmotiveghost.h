#pragma once
// A ghost that, once armed, heads for a door and hunts a player who keeps away.

#include "game/ghosts/ChaseMechanism.h"

namespace game {

/// Armed by `Gotopoint`; then moves (and kills) only while the player is farther than `chaseDistance`.
class Hiddenmotiveghost : public ChaseMechanism {
    NW_COMPONENT(Hiddenmotiveghost)
  public:
    /// A goal point (a door) used by `Doorposition`.
    engine::ObjectRef Goalpoint;
    /// Armed flag.
    bool pointgoal = false;
    /// Beyond this distance the armed ghost moves.
    float chaseDistance = 5.f;

    /// Disarms, then takes the camera, the agent and the virtual camera.
    void start() override;
    /// Faces the player, hunts or holds, follows the player, kills, shakes the view.
    void update() override;
    /// Arms the ghost (bound in the scene).
    void Gotopoint();
    /// Sets the destination to the goal point, when there is one.
    void Doorposition();
};

}  // namespace game
