#pragma once
// Floating orbs that always face the player.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

/// Turns its object to look at the main camera every frame.
class Orbs : public engine::Component {
    NW_COMPONENT(Orbs)
  public:
    /// The main camera's object, found at creation.
    engine::ObjectRef mainCamera;

    /// Finds the main camera.
    void start() override;
    /// Looks at it.
    void update() override;
};

}  // namespace game
