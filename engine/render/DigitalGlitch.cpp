/*
 * Registers the effect's one setting, intensity, under its own name.
 */
#include "engine/render/DigitalGlitch.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(DigitalGlitch) {
    type.field("intensity", &DigitalGlitch::intensity);
}

}  // namespace engine
