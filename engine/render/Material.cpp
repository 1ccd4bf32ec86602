/*
 * Registers the look of a Material by name; whether it glows is derived from the emission colour
 * and strength, so that has no entry.
 */
#include "engine/render/Material.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(Material) {
    type.field("color", &Material::color);
    type.field("pattern", &Material::pattern);
    type.field("patternScale", &Material::patternScale);
    type.field("emission", &Material::emission);
    type.field("emissionStrength", &Material::emissionStrength);
    type.field("specular", &Material::specular);
}

}  // namespace engine
