#pragma once
// A collectable disk: counted once, gone for good once collected.

#include <string>

#include "engine/core/Component.h"

namespace game {

/// One of the ten disks; its record under objectID keeps it collected.
class Collectables : public engine::Component {
    NW_COMPONENT(Collectables)
  public:
    /// The store key of this disk's record.
    std::string objectID;

    /// Removes the disk when its record says it was collected.
    void start() override;
    /// Records the disk (flushed at once), counts it and removes it.
    void CollectObject();
};

}  // namespace game
