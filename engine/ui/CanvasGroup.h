#pragma once
// A group alpha for a UI subtree: scales the alpha of every label and image on its object
// and below it, leaving each graphic's own colour as authored.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Fades a panel as a whole; groups nested below each other multiply.
class CanvasGroup : public Component {
    NW_COMPONENT(CanvasGroup)
  public:
    /// 0 (unseen) to 1 (each graphic at its own alpha); values outside are clamped when drawn.
    float alpha = 1.f;

    /// The product of the clamped alphas of the enabled groups on an object and above it.
    static float alphaOver(const GameObject& object);
};

}  // namespace engine
