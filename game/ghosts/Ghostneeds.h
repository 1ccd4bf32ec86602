#pragma once
// A ghost that leaves for good once it has been given what it wants.

#include <string>

#include "engine/core/Component.h"

namespace game {

/// Removes its object once given the toy, and keeps it removed through objectID.
class Ghostneeds : public engine::Component {
    NW_COMPONENT(Ghostneeds)
  public:
    /// The store key of this ghost's record.
    std::string objectID;

    /// Removes the ghost when its record says it was given the toy.
    void start() override;
    /// Records the gift (flushed at once) and removes the ghost.
    void Giveit();
};

}  // namespace game
