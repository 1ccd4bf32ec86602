#pragma once
// The main menu's words in the stored language, set once when the menu starts.

#include "engine/core/TypeRegistry.h"

namespace engine {
class Label;
}

namespace game {

/// Puts the main menu's eleven labels into the stored language at creation.
class Menutrans : public engine::Component {
    NW_COMPONENT(Menutrans)
  public:
    engine::Ref<engine::Label> continues;
    engine::Ref<engine::Label> newgame;
    engine::Ref<engine::Label> Credits;
    engine::Ref<engine::Label> Exit;
    engine::Ref<engine::Label> Pressany;
    engine::Ref<engine::Label> Resetprogress;
    engine::Ref<engine::Label> yes;
    engine::Ref<engine::Label> no;
    engine::Ref<engine::Label> Extraspanel;
    engine::Ref<engine::Label> Extras;
    engine::Ref<engine::Label> ok;

    /// Sets every label from "Lang"; an index outside 0 to 4 leaves them as the scene has them.
    void start() override;
};

}  // namespace game
