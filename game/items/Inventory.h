#pragma once
// Holder of the tool and item counts the player owns.

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// Loads the counts at creation and writes them back every frame.
class Inventory : public engine::Component {
    NW_COMPONENT(Inventory)
  public:
    /// Crowbar owned (0 or 1), stored under "Crwbar".
    static inline engine::ClassField<int> Crobar{0};
    /// Key 3 owned, "mstrkey3".
    static inline engine::ClassField<int> masterky_3{0};
    /// Key 2 owned, "mstrkey".
    static inline engine::ClassField<int> masterky_2{0};
    /// Key 1 owned, "key".
    static inline engine::ClassField<int> masterkey{0};
    /// Papers found, "Paper".
    static inline engine::ClassField<int> Paperfound{0};
    /// Stuffed toy owned, "Teds".
    static inline engine::ClassField<int> Teddy{0};

    /// Loads the counts.
    void start() override;
    /// Writes the counts.
    void update() override;
    /// Each sets its count to 1 (bound to buttons or animation events in the scenes).
    void GetCrobar();
    void Getmasterkey2();
    void Getmasterkey();
    void Getpaper();
};

}  // namespace game
