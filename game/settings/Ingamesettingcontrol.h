#pragma once
// The pause: the in-game settings panel opens over a frozen game. The lock close-up and the
// computer switch this component off while they own the screen.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class FirstPersonController;
class FirstPersonInput;
}  // namespace engine

namespace game {

/// Opens and closes the in-game settings panel and pauses the game while it is open.
class Ingamesettingcontrol : public engine::Component {
    NW_COMPONENT(Ingamesettingcontrol)
  public:
    /// The in-game settings panel.
    engine::ObjectRef settings;
    /// The player's first-person input (not used).
    engine::Ref<engine::FirstPersonInput> input;
    /// The player's controller, whose look PauseRotate freezes. Left empty in a shared panel,
    /// it is the scene's first-person controller.
    engine::Ref<engine::FirstPersonController> firstPerson;
    /// Hidden while paused (the inventory button); may be empty.
    engine::ObjectRef invent;
    /// The game is paused with the settings panel open.
    static inline engine::ClassField<bool> ispause{false};

    /// Not paused, panel hidden, cursor locked and hidden.
    void start() override;
    /// Holds the pause (time scale 0, look frozen, panel shown) or the game running.
    void update() override;

    /// Pauses or resumes (the pause and resume buttons).
    void Accesssettings();
    /// Loads the main menu (the "Go to main menu" button).
    void Gomainmenu();
};

}  // namespace game
