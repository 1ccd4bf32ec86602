/*
 * Works out how many pixels a canvas unit covers and, from that, the area in canvas units that
 * children are laid out in. Results are computed from the current screen at each call, and a world
 * without a ScreenLayout gets neither margin nor mirroring.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenLayout.h"

namespace engine {

NW_REGISTER(Canvas) {
    type.field("referenceResolution", &Canvas::referenceResolution);
    type.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    type.field("sortingOrder", &Canvas::sortingOrder);
    type.field("keepsInsideSafeArea", &Canvas::keepsInsideSafeArea);
    type.field("mirrorsForLeftHand", &Canvas::mirrorsForLeftHand);
}

float Canvas::scaleFactor() const {
    return scaleFactorFor(Input::screenSizeOf(world()));
}

float Canvas::scaleFactorFor(Vec2 screen) const {
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending logarithms lets opposite changes cancel: a 1920x1080 reference on a 3840x540 screen
    // gives 1 and -1, which at match 0.5 blend to 0, a scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

ScreenRect Canvas::layoutRect() const {
    const Vec2 size = Input::screenSizeOf(world()) / scaleFactor();
    ScreenRect area{Vec2(0.f), size};
    const ScreenLayout* layout = ScreenLayout::find(world());
    if (keepsInsideSafeArea && layout) {
        // The margin is a fraction of the canvas size taken off both ends: 0.05 of a width of 1920
        // removes 96 units on each side.
        const Vec2 margin = size * layout->safeArea();
        area.min += margin;
        area.max -= margin;
    }
    return area;
}

bool Canvas::mirrored() const {
    const ScreenLayout* layout = ScreenLayout::find(world());
    return mirrorsForLeftHand && layout && layout->mirrored;
}

}  // namespace engine
