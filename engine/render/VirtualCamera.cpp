/*
 * Registers a virtual camera's priority and picks the live one by scanning the World's objects
 * anew on each call, so a change of priority or activity shows at the next call.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

NW_REGISTER(VirtualCamera) {
    type.field("priority", &VirtualCamera::priority);
}

VirtualCamera* VirtualCamera::live(const World& world) {
    VirtualCamera* best = nullptr;
    for (GameObject* o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        VirtualCamera* v = o->getComponent<VirtualCamera>();
        // The strict comparison lets the earlier object win a tie: priorities 10, 20, 20 pick the
        // second camera, not the third.
        if (v && v->enabled() && (!best || v->priority > best->priority)) best = v;
    }
    return best;
}

CameraNoise* VirtualCamera::noise() const {
    return gameObject().getComponent<CameraNoise>();
}

}  // namespace engine
