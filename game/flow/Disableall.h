#pragma once
// A list of objects switched on at creation and off on request.

#include <vector>

#include "engine/core/TypeRegistry.h"

namespace game {

/// Activates its objects in the first creation step; Disablefunction deactivates them.
class Disableall : public engine::Component {
    NW_COMPONENT(Disableall)
  public:
    /// The objects switched.
    std::vector<engine::ObjectRef> disables;

    /// Activates every object.
    void awake() override;
    /// Deactivates every object.
    void Disablefunction();
};

}  // namespace game
