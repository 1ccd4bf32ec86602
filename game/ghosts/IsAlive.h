#pragma once
// The flag raised while the player is dead and the stage is about to restart.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Owner of `aliveagain` (its death-sequence behaviour is added later).
class IsAlive : public engine::Component {
    NW_COMPONENT(IsAlive)
  public:
    /// True from the kill until the revived stage has loaded.
    static inline engine::ClassField<bool> aliveagain{false};
};

}  // namespace game
