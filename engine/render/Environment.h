#pragma once
// The light and air of a scene: the ambient light that reaches every surface, the fog that
// swallows what is far, and the colour behind everything. One per scene.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

/// Ambient light, fog and background of the scene it is in.
class Environment : public Component {
    NW_COMPONENT(Environment)
  public:
    /// Light that reaches every surface from everywhere (keep it dim: horror needs darkness).
    Color ambient{0.05f, 0.05f, 0.06f, 1.f};
    /// Colour that distant things fade into.
    Color fogColor{0.01f, 0.01f, 0.015f, 1.f};
    /// Exponential fog density per metre; 0 turns the fog off.
    float fogDensity = 0.08f;
    /// Colour where nothing is drawn.
    Color background{0.f, 0.f, 0.f, 1.f};

    /// The scene's environment: the first enabled one on an active object, or null.
    static const Environment* of(const World& world);
};

}  // namespace engine
