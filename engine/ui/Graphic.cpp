/*
 * Scales a copy of the tint's alpha, so the authored colour stays unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

Color Graphic::drawnColor() const {
    Color drawn = color;
    drawn.a *= CanvasGroup::alphaOver(gameObject());
    return drawn;
}

}  // namespace engine
