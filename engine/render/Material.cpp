#include "engine/render/Material.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(Material) {
    type.field("color", &Material::color);
}

}  // namespace engine
