#pragma once
// Chooses the camera set of a scene by the stored stage: the stage-9 set or the normal one.

#include "engine/core/TypeRegistry.h"

namespace game {

class Iphonerecognition;
class MultipleTargetIndicator;

/// At stage 9 shows the screen grid and phone markers in place of the camera and its markers.
class Chaptertwo : public engine::Component {
    NW_COMPONENT(Chaptertwo)
  public:
    /// The normal camera.
    engine::ObjectRef maincam;
    /// Grid overlay on the screen.
    engine::ObjectRef screengrid;
    /// Markers of the normal set.
    engine::Ref<MultipleTargetIndicator> multipleTargetIndicator;
    /// Markers of the stage-9 set.
    engine::Ref<Iphonerecognition> iphonerecognition;

    /// Switches the sets.
    void start() override;
};

}  // namespace game
