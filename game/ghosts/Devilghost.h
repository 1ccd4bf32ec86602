#pragma once
// A ghost that hunts from the start until the end trigger fires, shown only while it hunts.

#include <vector>

#include "game/ghosts/ChaseMechanism.h"

namespace game {

/// Hunts while `goChase` of `Endtrigger` is false; its bodies show only then.
class Devilghost : public ChaseMechanism {
    NW_COMPONENT(Devilghost)
  public:
    /// The ghost's visible parts.
    std::vector<engine::ObjectRef> bodies;

    /// Hides the bodies, then takes the camera, the agent and the virtual camera.
    void start() override;
    /// Faces the player, hunts or holds, shows the bodies while hunting, follows, kills, shakes.
    void update() override;
};

}  // namespace game
