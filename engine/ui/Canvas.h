#pragma once
// A screen-space canvas: the root of UI rectangles, scaled from its reference resolution
// to the actual screen size.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

/// Screen-space overlay canvas. Rectangles below it are laid out in canvas units.
class Canvas : public Component {
    NW_COMPONENT(Canvas)
  public:
    /// The screen size the layout was made for; (0, 0) means one canvas unit per pixel.
    Vec2 referenceResolution{1920.f, 1080.f};
    /// 0 scales by the width, 1 by the height, between them a geometric blend.
    float matchWidthOrHeight = 0.5f;
    /// Canvases with a higher order are drawn (and hit) on top.
    int sortingOrder = 0;
    /// A HUD canvas: its rectangles keep inside the player's safe-area margin.
    bool keepsInsideSafeArea = false;
    /// A HUD canvas: its rectangles mirror left to right in the left-handed layout.
    bool mirrorsForLeftHand = false;

    /// Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// Pixels per canvas unit for a given screen size.
    float scaleFactorFor(Vec2 screenPixels) const;
    /// The area its children are laid out in, in canvas units: the screen, less the safe-area
    /// margin when the canvas keeps inside it.
    ScreenRect layoutRect() const;
    /// True when its rectangles are mirrored now (it mirrors and the layout is left-handed).
    bool mirrored() const;
};

}  // namespace engine
