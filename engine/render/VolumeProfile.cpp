/*
 * Registers the two optional effects of a profile by name; either pointer may stay null.
 */
#include "engine/render/VolumeProfile.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(VolumeProfile) {
    type.field("colorAdjustments", &VolumeProfile::colorAdjustments);
    type.field("digitalGlitch", &VolumeProfile::digitalGlitch);
}

}  // namespace engine
