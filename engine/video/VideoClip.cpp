#include "engine/video/VideoClip.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(VideoClip) {
    type.field("length", &VideoClip::length);
}

}  // namespace engine
