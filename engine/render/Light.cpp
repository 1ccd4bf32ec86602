/*
 * Registers the settings of a Light by name; whether it shines is worked out from them on each
 * call, so that has no entry.
 */
#include "engine/render/Light.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(Light) {
    type.field("type", &Light::type);
    type.field("color", &Light::color);
    type.field("range", &Light::range);
    type.field("intensity", &Light::intensity);
    type.field("spotAngle", &Light::spotAngle);
    type.field("shadows", &Light::shadows);
}

}  // namespace engine
