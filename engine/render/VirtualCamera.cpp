#include "engine/render/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(VirtualCamera) {
    type.field("priority", &VirtualCamera::priority);
}

CameraNoise* VirtualCamera::noise() const {
    return gameObject().getComponent<CameraNoise>();
}

}  // namespace engine
