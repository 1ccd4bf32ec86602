#pragma once
// A ghost that throws rocks at a player within range.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ObjectTemplate;
}

namespace game {

/// Turns its throw point to the player and throws a rock at most every 5 seconds while the
/// player is within `detectionRange`.
class ViolentGhost : public engine::Component {
    NW_COMPONENT(ViolentGhost)
  public:
    /// The target.
    engine::ObjectRef player;
    /// The rock: a rigid body carrying `Stone`.
    std::shared_ptr<engine::ObjectTemplate> rockPrefab;
    /// Where rocks appear; turned to face the player every frame.
    engine::ObjectRef throwPoint;
    /// Impulse given to a rock.
    float throwingForce = 10.f;
    /// Throwing distance.
    float detectionRange = 10.f;
    /// Ready to throw.
    bool canThrow = true;

    /// Aims and, when ready and in range, throws.
    void update() override;
    /// Creates a rock at the throw point (gone 7 s later) and pushes it at the player.
    void ThrowRock();
    /// Makes the ghost ready again (a delayed call 5 s after a throw).
    void ResetThrow();
};

}  // namespace game
