#pragma once
// The end trigger: once armed by the last door, the player walking in sets stage 8 and starts
// the ending chase.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class BoxCollider;
}

namespace game {

/// Its box collider is enabled exactly while `Activetrigger` is set.
class Endtrigger : public engine::Component {
    NW_COMPONENT(Endtrigger)
  public:
    /// The ending chase has started (never reset within a run).
    static inline engine::ClassField<bool> goChase{false};
    /// The trigger is armed.
    static inline engine::ClassField<bool> Activetrigger{false};
    /// The trigger's own box collider, taken at creation.
    engine::Ref<engine::BoxCollider> boxCollider;

    /// Takes the collider and disarms the trigger.
    void start() override;
    /// Enables the collider while armed.
    void update() override;
    /// The player entering sets `Story` to 8 and starts the chase.
    void onTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
