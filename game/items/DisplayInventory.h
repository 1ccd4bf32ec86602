#pragma once
// The inventory panel and the held tool: the panel shows the owned tools, a tool button puts
// that tool in the hand, and a shake of the device (or the panel's put-away/take-out button)
// puts the chosen tool away or takes it out again.

#include <vector>

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

namespace game {

class Ingamesettingcontrol;

/// The player's inventory panel and held tool.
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

    /// The inventory panel.
    engine::ObjectRef inventory;
    /// One object per tool, shown while it is owned: crowbar, key 2, key 1, key 3.
    std::vector<engine::ObjectRef> ExistingItems;
    /// The tools as seen in the hand: crowbar, key 1, key 2, key 3.
    std::vector<engine::ObjectRef> handful;
    /// The in-game settings component, disabled while the panel is open.
    engine::Ref<Ingamesettingcontrol> datasettings;
    /// The hand's animation controller ("InEquip", "OutEquip").
    engine::Ref<engine::Animator> handanim;
    /// Whether the panel is open.
    bool isOpeninventory = false;
    /// Acceleration (in g) above which the device counts as shaking.
    float shakeThreshold = 1.5f;

    /// No tool chosen, the tool put away; the panel, the owned tools and the hand hidden.
    void start() override;
    /// The shake, the panel and the owned tools.
    void update() override;
    /// Whether the device is shaking this frame.
    bool IsShaking() const;
    /// Opens or closes the panel (the inventory button).
    void ShowInventory();
    /// Chooses tool i (0 crowbar, 1 key 1, 2 key 2, 3 key 3) and takes it out; closes the panel.
    void HandleItem(int i);
    /// Flips between the tool put away and the tool in the hand.
    void Putdown();
    /// What a shake does: puts the chosen tool away or takes it out, or logs "None" without one.
    /// Bound to the panel's put-away/take-out button for players who cannot shake the device.
    void PutAwayOrTakeOut();
};

}  // namespace game
