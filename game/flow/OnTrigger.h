#pragma once
// Plays an opening animation when the player walks into a trigger.

#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace game {

/// Plays "Opening ent" when an object tagged "Player" enters.
class OnTrigger : public engine::Component {
    NW_COMPONENT(OnTrigger)
  public:
    /// Animation with the state "Opening ent".
    engine::Ref<engine::Animator> animator;

    /// Starts the animation for the player only.
    void onTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
