/*
 * Registers by name what a Renderer shows: its material, and the shape with its size and centre.
 */
#include "engine/render/Renderer.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(Renderer) {
    type.field("material", &Renderer::material);
    type.field("shape", &Renderer::shape);
    type.field("size", &Renderer::size);
    type.field("center", &Renderer::center);
}

}  // namespace engine
