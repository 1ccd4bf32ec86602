#pragma once
// A door that stays open once opened, through its per-object record.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class BoxCollider;
}

namespace game {

/// Restores the opened look at creation when its record under objectID is 1.
class DoorOpen : public engine::Component {
    NW_COMPONENT(DoorOpen)
  public:
    /// The store key of this door's record.
    std::string objectID;
    /// The door's collider, found at creation.
    engine::Ref<engine::BoxCollider> colliders;
    /// Entry 0 the closed look, entry 1 the opened look.
    std::vector<engine::ObjectRef> doorstab;

    /// Shows the look its record asks for.
    void start() override;
    /// Records the door as opened and writes the store to disk at once.
    void OpenObject();
};

}  // namespace game
