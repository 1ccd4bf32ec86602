#pragma once
// The inventory panel and the held tool; the look probe reads which tool is chosen and
// whether it is in the hand.

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"

namespace game {

/// The player's inventory panel and held tool (its panel behaviour comes with the inventory).
class DisplayInventory : public engine::Component {
    NW_COMPONENT(DisplayInventory)
  public:
    /// The chosen tool: at most one of the four is true.
    static inline engine::ClassField<bool> hammer{false};
    static inline engine::ClassField<bool> key1{false};
    static inline engine::ClassField<bool> key2{false};
    static inline engine::ClassField<bool> key3{false};
    /// Code of the chosen tool: 0 none, 1 key 1, 2 crowbar, 3 key 2, 4 key 3.
    static inline engine::ClassField<int> whatItem{0};
    /// True while the chosen tool is put away, false while it is in the hand.
    static inline engine::ClassField<bool> Hideit{false};
};

}  // namespace game
