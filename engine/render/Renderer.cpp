#include "engine/render/Renderer.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(Renderer) {
    type.field("material", &Renderer::material);
}

}  // namespace engine
