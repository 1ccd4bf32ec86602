#pragma once
// Availability of one menu button by the number of disks found.

#include "engine/core/TypeRegistry.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

/// Makes its button interactable at creation while at most 50 disks are counted.
class Extrasmanager : public engine::Component {
    NW_COMPONENT(Extrasmanager)
  public:
    /// Lock picture beside the button (not switched by the code).
    engine::Ref<engine::Image> imagelock;
    /// The button made available.
    engine::Ref<engine::Button> isAvailablebutton;

    /// Sets the button's availability from `collecteddisk`.
    void start() override;
};

}  // namespace game
