#pragma once
// The game's one table of player-facing texts, and the helper that puts one on a label.

#include <string_view>

#include "game/LocalizedText.h"

namespace engine {
class Label;
}

namespace game {

/// Every player-facing text of the game, by role.
struct Texts {
    // --- story panels ---
    /// The hint under a story panel.
    static const LocalizedText TapToContinue;
    /// Prefix of the night line; the night number follows directly.
    static const LocalizedText NightPrefix;
    /// Stage 0: something is wrong; someone has come back.
    static const LocalizedText NarrationA;
    /// Stage 1: eight days of being disturbed.
    static const LocalizedText NarrationB;
    /// End of the prologue: something happens every night.
    static const LocalizedText NarrationC;
    /// Stage 9: two weeks later; the ghost is gone, but the phone is still out there.
    static const LocalizedText NarrationD;

    /// Writes the form for the language index, followed by suffix, into the label; writes
    /// nothing for an index outside 0 to 4 (the label keeps its last text) or a missing label.
    static void write(engine::Label* label, const LocalizedText& text, int language,
                      std::string_view suffix = {});
};

}  // namespace game
