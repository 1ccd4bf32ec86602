#pragma once
// A number marking a ghost; nothing reads it.

#include "engine/core/Component.h"

namespace game {

/// Marks a ghost with a number.
class GhostNum : public engine::Component {
    NW_COMPONENT(GhostNum)
  public:
    /// The ghost's number.
    int ghostnum = 0;
};

}  // namespace game
