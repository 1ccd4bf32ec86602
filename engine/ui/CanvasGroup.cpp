/*
 * Climbs from an object through its parents and multiplies the clamped alphas of the enabled
 * groups it meets, so groups at 0.5 and 0.4 give 0.2, and an object under no group gives 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(CanvasGroup) {
    type.field("alpha", &CanvasGroup::alpha);
}

float CanvasGroup::alphaOver(const GameObject& object) {
    float product = 1.f;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const CanvasGroup* group = t->gameObject().getComponent<CanvasGroup>(); group && group->enabled())
            product *= std::clamp(group->alpha, 0.f, 1.f);
    return product;
}

}  // namespace engine
