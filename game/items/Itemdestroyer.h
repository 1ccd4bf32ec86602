#pragma once
// Keeps a picked-up object gone on later visits through its per-object record.

#include <string>

#include "engine/core/Component.h"

namespace game {

/// Records the pick-up of its object under objectID and removes it.
class Itemdestroyer : public engine::Component {
    NW_COMPONENT(Itemdestroyer)
  public:
    /// The store key of this object's record.
    std::string objectID;

    /// Removes the object when its record says it was picked up.
    void start() override;
    /// Records the pick-up (flushed at once) and removes the object.
    void CollectedObject();
};

}  // namespace game
