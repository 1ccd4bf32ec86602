#pragma once
// Desktop keys that stand in for the phone's on-screen controls: each presses, as a tap
// would, the HUD button that does the job in the loaded scene and that a finger could reach
// (not one under a screen drawn over the HUD). W A S D are KeyStick's.
//
//   E       the look probe's main action button (the first shown of ActionButton0..9)
//   F       the button bound to the torch (Onflash)
//   Tab     the button bound to the inventory (ShowInventory)
//   Escape  the button bound to the pause (Accesssettings): pauses, and resumes from the menu
//   Q       a shake of the phone (puts the held tool away or takes it out)
//
// Every key also reaches the game's input by its name ("w", "escape", ...).

#include <string_view>

#include "app/PhoneShake.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

/// Turns a key press into the HUD press or the shake it stands for.
class KeyActions {
  public:
    /// Acts on a key that went down; true when it stood for something.
    bool keyDown(engine::World& world, std::string_view key);
    /// Feeds the shake in progress into the device's acceleration; call before each frame.
    void beforeFrame(engine::World& world);

  private:
    static bool pressBoundTo(engine::World& world, std::string_view operation);
    static bool pressMainAction(engine::World& world);
    static bool reachable(engine::World& world, const engine::GameObject& button);
    PhoneShake shake_;
};

}  // namespace app
