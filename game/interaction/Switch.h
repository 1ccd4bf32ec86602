#pragma once
// A light switch: its lamps and its material follow `isLight`.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
class Material;
class Renderer;
}  // namespace engine

namespace game {

/// Switches its lamps on and off; every switch starts dark.
class Switch : public engine::Component {
    NW_COMPONENT(Switch)
  public:
    /// The lamps.
    engine::ObjectRef lights;
    /// Lit (set dark at creation, whatever the scene says).
    bool isLight = true;
    /// Material shown while lit.
    std::shared_ptr<engine::Material> newMaterial;
    /// Material shown while dark.
    std::shared_ptr<engine::Material> newMaterial2;
    /// The renderer whose material changes; may be empty.
    engine::Ref<engine::Renderer> rend;
    /// The click, found on this object at creation.
    engine::Ref<engine::AudioSource> Swichlight;

    /// Finds the click and starts dark.
    void start() override;
    /// Shows the lamps and the lit material while lit, hides them and shows the dark one otherwise.
    void update() override;
    /// Plays the click and flips the light.
    void IsofforOn();
    /// Puts a material on the renderer when both are set.
    void ChangeMaterial(const std::shared_ptr<engine::Material>& newMat);
};

}  // namespace game
