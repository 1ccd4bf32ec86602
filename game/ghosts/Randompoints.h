#pragma once
// Places its object at one of several points, chosen at random when the scene starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

/// Moves its object to a random one of `points` at creation (the rotation stays).
class Randompoints : public engine::Component {
    NW_COMPONENT(Randompoints)
  public:
    /// The places the object may start at.
    std::vector<engine::ObjectRef> points;

    /// Draws a point and moves there.
    void start() override;
};

}  // namespace game
