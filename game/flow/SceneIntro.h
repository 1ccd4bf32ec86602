#pragma once
// The step that leaves the first scene.

#include "engine/core/TypeRegistry.h"

namespace game {

/// Leaves scene 0 for the main menu, or for a new game while the story has not begun.
class SceneIntro : public engine::Component {
    NW_COMPONENT(SceneIntro)
  public:
    /// Loads scene 10 when `Story` is not 0, else scene 1.
    void Nextscene();
};

}  // namespace game
