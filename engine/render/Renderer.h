#pragma once
// Draws its object with a material; disabled, the object is not drawn.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

/// The drawn look of an object.
class Renderer : public Component {
    NW_COMPONENT(Renderer)
  public:
    /// The material shown (shared with other renderers that name it).
    std::shared_ptr<Material> material;
    /// True while the object would be drawn.
    bool visible() const { return isActiveAndEnabled(); }
};

}  // namespace engine
