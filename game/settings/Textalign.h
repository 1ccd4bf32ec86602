#pragma once
// A text of the in-game update: laid out at creation, shown once the update is installed
// (or always, for a text that is not the update's face).

#include "engine/core/TypeRegistry.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

/// Lays out one label at creation and shows it by the stored "SourceUpdate".
class Textalign : public engine::Component {
    NW_COMPONENT(Textalign)
  public:
    engine::Ref<engine::Label> targetText;
    /// Its rectangle is fetched at creation and left as it is.
    engine::Ref<engine::Image> targetImage;
    /// The update is installed: the label shows.
    bool isvisible = false;
    /// The label is always shown and keeps its position and size.
    bool isnotfacetext = false;

    /// Anchors the label's rectangle (and places it, for an update text).
    void start() override;
    /// Follows "SourceUpdate" and enables the label when it is to be shown.
    void update() override;

  private:
    engine::Ref<engine::RectTransform> imageRect_;
};

}  // namespace game
