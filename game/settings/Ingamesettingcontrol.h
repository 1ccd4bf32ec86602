#pragma once
// The in-game settings controller; the lock close-up and the computer switch it off while
// they own the screen.

#include "engine/core/Component.h"

namespace game {

/// The pause and in-game settings controller (its behaviour comes with the settings).
class Ingamesettingcontrol : public engine::Component {
    NW_COMPONENT(Ingamesettingcontrol)
};

}  // namespace game
