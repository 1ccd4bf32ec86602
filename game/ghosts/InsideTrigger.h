#pragma once
// A zone that tells whether the player stands inside it.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// `Outsiding` is false while the player is inside the zone, true once the player has left it.
class InsideTrigger : public engine::Component {
    NW_COMPONENT(InsideTrigger)
  public:
    /// True after the player left the zone; false after the player entered it.
    static inline engine::ClassField<bool> Outsiding{false};

    /// A "Player" collider came in.
    void onTriggerEnter(engine::GameObject& other) override;
    /// A "Player" collider went out.
    void onTriggerExit(engine::GameObject& other) override;
};

}  // namespace game
