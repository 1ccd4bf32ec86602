#pragma once
// A thrown rock: each new contact with the player costs a hit point.

#include "engine/core/Component.h"

namespace game {

/// On every new contact with a "Player" object takes 1 from its `Gethurt`'s `health`; at 0 or
/// less logs "Dead" and starts the death.
class Stone : public engine::Component {
    NW_COMPONENT(Stone)
  public:
    /// Hurts the player it struck.
    void onCollisionEnter(engine::GameObject& other) override;
};

}  // namespace game
