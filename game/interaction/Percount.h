#pragma once
// The mark of one counted inspection.

#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
}

namespace game {

class Percountmanager;

/// Counts its object once for the scene's tally, then stops the look ray finding it.
class Percount : public engine::Component {
    NW_COMPONENT(Percount)
  public:
    /// The scene's tally, found at creation.
    engine::Ref<Percountmanager> objectManager;
    /// The collider on this object, found at creation.
    engine::Ref<engine::BoxCollider> boxColliders;
    /// Counted.
    bool isInteracted = false;
    /// Already used (set 0.1 seconds after the first use).
    bool isInteractedobj = false;

    /// Finds the tally and the collider, and enables the collider.
    void start() override;
    /// Counts this object and runs the tally check.
    void Interact();
    /// Marks the object as used.
    void AlreadyInteracted();
};

}  // namespace game
