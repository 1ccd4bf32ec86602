#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

float Graphic::groupAlpha() const {
    return CanvasGroup::alphaOver(gameObject());
}

Color Graphic::drawnColor() const {
    Color drawn = color;
    drawn.a *= groupAlpha();
    return drawn;
}

}  // namespace engine
