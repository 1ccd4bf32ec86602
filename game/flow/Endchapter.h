#pragma once
// Sets up the last chapter's scene by the story step: the stage-10 objects or the earlier ones.

#include <vector>

#include "engine/core/TypeRegistry.h"

namespace game {

/// At `Story` 10 hides the ghost and its trigger and shows the trigger point and set 1.
class Endchapter : public engine::Component {
    NW_COMPONENT(Endchapter)
  public:
    /// Two alternative object sets: 0 before stage 10, 1 at stage 10.
    std::vector<engine::ObjectRef> Tables;
    /// Trigger object of the earlier chapter.
    engine::ObjectRef triger;
    /// The ghost.
    engine::ObjectRef ghost;
    /// Trigger point of stage 10.
    engine::ObjectRef triggerpoint;

    /// Logs the story step and switches the objects.
    void start() override;
};

}  // namespace game
