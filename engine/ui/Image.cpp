/*
 * Registers the image's fields by name and bounds the fill amount set through its setter.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(Image) {
    type.field("sprite", &Image::sprite);
    type.field<Color>("color", &Image::color);
    type.field("fillAmount", &Image::fillAmount);
    type.field("raycastTarget", &Image::raycastTarget);
}

void Image::setFillAmount(float amount) {
    // 1.3 is stored as 1 and -0.2 as 0.
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

}  // namespace engine
