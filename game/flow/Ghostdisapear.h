#pragma once
// Ghosts that are present only up to stage 8.

#include <vector>

#include "engine/core/TypeRegistry.h"

namespace game {

/// Hides its ghosts when the stored stage is above 8, shows them otherwise.
class Ghostdisapear : public engine::Component {
    NW_COMPONENT(Ghostdisapear)
  public:
    /// The ghosts switched.
    std::vector<engine::ObjectRef> ghost_;

    /// Switches the ghosts by stage.
    void start() override;
};

}  // namespace game
