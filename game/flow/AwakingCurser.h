#pragma once
// Sets the cursor for a scene: locked and hidden, or free and shown.

#include "engine/core/TypeRegistry.h"

namespace game {

/// Applies `cursershown` to the cursor at creation and when Trigering is called.
class AwakingCurser : public engine::Component {
    NW_COMPONENT(AwakingCurser)
  public:
    /// True frees and shows the cursor; false locks and hides it.
    bool cursershown = false;

    /// Calls Trigering.
    void start() override;
    /// Applies `cursershown`.
    void Trigering();
};

}  // namespace game
