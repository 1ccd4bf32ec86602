#pragma once
// The laptop's screen: the look probe opens it and reads whether it is open.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class DisplayInventory;
class Ingamesettingcontrol;

/// The in-game computer (its folders, notes and closing come with the computer).
class ComputerUi : public engine::Component {
    NW_COMPONENT(ComputerUi)
  public:
    /// The inventory component, disabled while the screen is open.
    engine::Ref<DisplayInventory> inventory;
    /// The in-game settings component, disabled while the screen is open.
    engine::Ref<Ingamesettingcontrol> datasettings;
    /// The screen's main panel.
    engine::ObjectRef mainpanel;
    /// True from opening until a second after closing: the computer's buttons stay hidden.
    bool notconnected = false;
    /// True while the screen is open: the computer's prompt is empty.
    bool isincctv = false;

    /// Opens the screen.
    void Monitor();
};

}  // namespace game
