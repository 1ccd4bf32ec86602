#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float Graphic::groupAlpha() const {
    float alpha = 1.f;
    for (const Transform* t = &gameObject().transform(); t; t = t->parent())
        if (const CanvasGroup* group = t->gameObject().getComponent<CanvasGroup>(); group && group->enabled())
            alpha *= std::clamp(group->alpha, 0.f, 1.f);
    return alpha;
}

Color Graphic::drawnColor() const {
    Color drawn = color;
    drawn.a *= groupAlpha();
    return drawn;
}

}  // namespace engine
