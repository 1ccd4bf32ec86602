#pragma once
// The player's hit points against thrown rocks.

#include "engine/core/Component.h"

namespace game {

class Camerafall;

/// Holds `health`; `Dead` starts the death sequence.
class Gethurt : public engine::Component {
    NW_COMPONENT(Gethurt)
  public:
    /// Hit points against rocks.
    int health = 5;
    /// The death sequence to start.
    engine::Ref<Camerafall> camerafall;

    /// Starts the death sequence.
    void Dead();
};

}  // namespace game
