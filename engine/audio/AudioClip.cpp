/*
 * Registers the clip's length and recipe as fields under those names.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(AudioClip) {
    type.field("length", &AudioClip::length);
    type.field("recipe", &AudioClip::recipe);
}

}  // namespace engine
