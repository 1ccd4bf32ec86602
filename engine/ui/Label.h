#pragma once
// A text label of the UI.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// Shows one text.
class Label : public Graphic {
    NW_COMPONENT(Label)
  public:
    /// The text shown (line breaks as "\n").
    std::string text;
    /// Font size in canvas units.
    float fontSize = 36.f;
};

}  // namespace engine
