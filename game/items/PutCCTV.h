#pragma once
// An X mark on the ceiling where a CCTV camera can be installed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class BoxCollider;
}

namespace game {

/// One camera mark: shows its camera and button once installed.
class PutCCTV : public engine::Component {
    NW_COMPONENT(PutCCTV)
  public:
    /// The camera model shown once installed.
    engine::ObjectRef cctv;
    /// The on-screen button shown once installed.
    engine::ObjectRef UI_button;
    /// The mark's collider, which the look ray hits; off once installed.
    engine::Ref<engine::BoxCollider> boxCollider;

    /// With all four cameras stored as installed the mark starts installed, else empty.
    void start() override;
    /// Shows the camera and its button and stops offering the mark.
    void ActivateCCTV();
    /// Hides the camera and its button and offers the mark.
    void DeactivateCCTV();
    /// Installs a camera here; the fourth one raises the story step.
    void CCTVonXmark();
};

}  // namespace game
