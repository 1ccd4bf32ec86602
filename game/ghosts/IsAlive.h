#pragma once
// The player's life: the flag raised from a death until the revived stage has loaded, and the
// player's objects hidden meanwhile.

#include <vector>

#include "engine/core/ClassField.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Clears `aliveagain` at creation; every frame hides `maincharact` while it is set and shows
/// them otherwise.
class IsAlive : public engine::Component {
    NW_COMPONENT(IsAlive)
  public:
    /// True from the kill until the revived stage has loaded.
    static inline engine::ClassField<bool> aliveagain{false};
    /// The player's objects, hidden while dead.
    std::vector<engine::ObjectRef> maincharact;

    /// The player is alive: clears the flag and shows the objects.
    void start() override;
    /// Shows or hides the objects by the flag.
    void update() override;
};

}  // namespace game
