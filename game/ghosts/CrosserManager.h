#pragma once
// Keeps the pointer cursor locked and hidden.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Every frame (with `nums` at 0) clears `maincursor`, locks the cursor and hides it.
class CrosserManager : public engine::Component {
    NW_COMPONENT(CrosserManager)
  public:
    /// Whether the cursor should show.
    bool maincursor = false;
    /// Written with 0 by the keypad after a right code.
    static inline engine::ClassField<int> nums{0};

    /// Locks and hides the cursor.
    void update() override;
};

}  // namespace game
