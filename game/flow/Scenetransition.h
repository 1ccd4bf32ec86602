#pragma once
// The data on one scene door, read by the look probe.

#include "engine/core/TypeRegistry.h"

namespace game {

/// Destination and kind of a scene door.
class Scenetransition : public engine::Component {
    NW_COMPONENT(Scenetransition)
  public:
    /// Destination code 0 to 7.
    int values = 0;
    /// True selects spawn point 2 in the next scene.
    bool ExitandOut = false;
    /// True makes it a ladder-type door.
    bool clipsound = false;
};

}  // namespace game
