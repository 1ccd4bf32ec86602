#pragma once
// Trying a lock: a touch on the action area while the locker is looked at swaps the normal
// view for the lock's close-up, and another touch (or the exit control) swaps it back.

#include <cstdint>
#include <vector>

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class BoxCollider;
class Label;
}  // namespace engine

namespace game {

class Interact;
class Ingamesettingcontrol;

/// A padlocked locker or gate; every locker of the scene shows its close-up while `trying`.
class Lockerinteract : public engine::Component {
    NW_COMPONENT(Lockerinteract)
  public:
    /// The close-up mode is on (shared by every locker).
    static inline engine::ClassField<bool> trying{false};
    /// The locker whose close-up a touch opened last (empty before any); while the close-up is
    /// on, the keypad types into this locker's padlock only.
    static inline engine::ClassField<engine::Ref<Lockerinteract>> tried{};

    /// The player's normal-play objects.
    std::vector<engine::ObjectRef> maincharact;
    /// The lock's close-up objects.
    std::vector<engine::ObjectRef> Disabler;
    /// The locker's own collider, found at creation.
    engine::Ref<engine::BoxCollider> box;
    /// The in-game settings controller, enabled only outside the close-up.
    engine::Ref<Ingamesettingcontrol> ingamesettingcontrol;
    /// Emptied during the close-up.
    engine::Ref<engine::Label> textsloc;
    /// The player's look probe, whose action area starts and stops trying.
    engine::Ref<Interact> interacts;
    /// The player's hand, hidden during the close-up.
    engine::ObjectRef hand;
    /// The exit control, shown only during the close-up.
    engine::ObjectRef exitlocking;
    /// True while this locker is looked at or tried.
    bool isunlocking = false;

    /// Leaves the close-up and shows the normal view.
    void start() override;
    /// Toggles the close-up on a touch and shows the look of the current mode.
    void update() override;
    /// Leaves the close-up (bound to the exit control).
    void QuitLocking();
    /// Removes the locker (after a correct code).
    void Isunlock();

  private:
    void toggleOnTouch();
    void showCloseUp();
    void showNormalPlay();
    /// The frame whose touch last switched the close-up: one touch switches it once, however
    /// many lockers saw it.
    static inline engine::ClassField<int64_t> toggledInFrame_{-1};
};

}  // namespace game
