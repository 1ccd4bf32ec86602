#pragma once
// Forces the tool counts of the inventory to values typed into the scene.

#include "engine/core/TypeRegistry.h"

namespace game {

/// Copies its counts into `Inventory`; with `ismodd` off it empties them every frame.
class Teststory : public engine::Component {
    NW_COMPONENT(Teststory)
  public:
    /// Count for key 1 (`masterkey`).
    int key1 = 0;
    /// Count for key 2 (`masterky_2`).
    int key2 = 0;
    /// Count for key 3 (`masterky_3`).
    int key3 = 0;
    /// Count for the crowbar (`Crobar`).
    int hammer = 0;
    /// On: keep the counts and the toy record forced; off: zero the four counts.
    bool ismodd = false;

    /// Copies the counts.
    void start() override;
    /// Forces the counts (and the toy record) or zeroes them.
    void update() override;

  private:
    void copyCounts() const;
};

}  // namespace game
