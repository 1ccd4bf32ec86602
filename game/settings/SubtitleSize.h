#pragma once
// Scales a subtitle or story-panel label by the player's subtitle size.

#include "engine/core/TypeRegistry.h"

namespace engine {
class Label;
}

namespace game {

/// Keeps its label's font at the authored size times the chosen subtitle size's scale.
class SubtitleSize : public engine::Component {
    NW_COMPONENT(SubtitleSize)
  public:
    /// The label to scale; its own label when left empty.
    engine::Ref<engine::Label> label;

    /// Takes the label and its authored font size.
    void start() override;
    /// Applies the subtitle size of Datasettings.
    void update() override;

  private:
    float authoredSize_ = 0.f;
};

}  // namespace game
