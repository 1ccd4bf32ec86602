#pragma once
// A text label of the UI.

#include <array>
#include <string>

#include "engine/core/ChoiceNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Where the lines of a label sit across its rectangle.
enum class TextAlignment : int { Center, Left, Right };

template <>
struct ChoiceNames<TextAlignment> {
    static constexpr std::array names{"center", "left", "right"};
};

/// Shows one text.
class Label : public Graphic {
    NW_COMPONENT(Label)
  public:
    /// The text shown (line breaks as "\n").
    std::string text;
    /// Font size in canvas units.
    float fontSize = 36.f;
    /// Lines centred (the default), or flush left or right in the rectangle.
    TextAlignment alignment = TextAlignment::Center;
    /// Breaks lines that are wider than the rectangle (line breaks in the text always break).
    bool wrap = true;
};

}  // namespace engine
