#pragma once
// Forces the stored progress stage to a value typed into the scene.

#include "engine/core/TypeRegistry.h"

namespace game {

/// Writes `Modify` under "Progressing" at creation.
class Scriptmodifiyer : public engine::Component {
    NW_COMPONENT(Scriptmodifiyer)
  public:
    /// The progress stage to store.
    int Modify = 0;

    /// Stores the stage.
    void start() override;
};

}  // namespace game
