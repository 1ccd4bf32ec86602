#pragma once
// The torch: switched on and off from an on-screen button.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Sits on the player; the torch button is bound to Onflash.
class Flashlight : public engine::Component {
    NW_COMPONENT(Flashlight)
  public:
    /// The torch object.
    engine::ObjectRef flsh;
    /// The torch is on.
    bool ison = false;

    /// Starts with the torch off.
    void start() override;
    /// Flips the torch.
    void Onflash();
};

}  // namespace game
