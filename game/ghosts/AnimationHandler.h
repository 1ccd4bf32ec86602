#pragma once
// A picture that plays its fall and goes when picked up.

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

/// Plays "Dd pic" on its controller and removes its own object.
class AnimationHandler : public engine::Component {
    NW_COMPONENT(AnimationHandler)
  public:
    /// The controller that plays "Dd pic".
    engine::Ref<engine::Animator> animator;

    /// Plays "Dd pic", then removes this object.
    void Playanims();
};

}  // namespace game
