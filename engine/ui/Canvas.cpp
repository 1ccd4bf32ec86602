#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace engine {

NW_REGISTER(Canvas) {
    type.field("referenceResolution", &Canvas::referenceResolution);
    type.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    type.field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    return scaleFactorFor(Input::screenSizeOf(world()));
}

float Canvas::scaleFactorFor(Vec2 screen) const {
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
