#pragma once
// Picks the video of the video scene by the stored progress stage.

#include <vector>

#include "engine/core/TypeRegistry.h"

namespace game {

/// Shows only the video object of the stage: 1 → 0, 9 → 1, 11 → 2, 12 → 3.
class Cinematicmanager : public engine::Component {
    NW_COMPONENT(Cinematicmanager)
  public:
    /// The video objects of the scene.
    std::vector<engine::ObjectRef> Vids;

    /// Switches the videos by stage; other stages leave them as the scene has them.
    void start() override;
};

}  // namespace game
