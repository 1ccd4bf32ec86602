#pragma once
// Draws its object as a solid shape with a material; disabled, the object is not drawn.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"

namespace engine {

/// The drawn look of an object.
class Renderer : public Component {
    NW_COMPONENT(Renderer)
  public:
    /// The material shown (shared with other renderers that name it).
    std::shared_ptr<Material> material;
    /// The shape drawn, in the object's space (scaled by its transform).
    Shape shape = Shape::Box;
    /// Size of the shape, read as the shape says (Shape.h).
    Vec3 size{1.f, 1.f, 1.f};
    /// Offset of the shape's centre from the object's origin, in the object's space.
    Vec3 center{0.f};
    /// True while the object would be drawn.
    bool visible() const { return isActiveAndEnabled(); }
};

}  // namespace engine
