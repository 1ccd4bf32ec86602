#pragma once
// An image of the UI, optionally filled only in part (meters, timers).

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// Shows a picture; fillAmount 0..1 shows that fraction of it.
class Image : public Graphic {
    NW_COMPONENT(Image)
  public:
    /// Name of the picture shown.
    std::string sprite;
    /// Fraction shown, 0 to 1.
    float fillAmount = 1.f;
    /// When true the image takes the taps that land on it, so widgets beneath it get none
    /// (a full-screen panel over a menu).
    bool raycastTarget = false;
    /// Sets the fraction shown, clamped to 0..1.
    void setFillAmount(float amount);
};

}  // namespace engine
