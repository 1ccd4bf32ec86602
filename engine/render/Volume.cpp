/*
 * Registers a Volume's profile and blend weight by name.
 */
#include "engine/render/Volume.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(Volume) {
    type.field("profile", &Volume::profile);
    type.field("weight", &Volume::weight);
}

}  // namespace engine
