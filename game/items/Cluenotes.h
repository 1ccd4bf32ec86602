#pragma once
// The paper-notes viewer: a note button for each paper found, and reading a note unlocks the
// case file of the person it names.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Label;
}

namespace game {

/// The player's clue notes, one per paper found (stored count "Paper").
class Cluenotes : public engine::Component {
    NW_COMPONENT(Cluenotes)
  public:
    /// The note buttons; button k stands for the (k+1)-th paper.
    std::vector<engine::ObjectRef> notes;
    /// Shows the text of the note last chosen.
    engine::Ref<engine::Label> Noteletter;
    /// The panel with the note buttons and the note text.
    engine::ObjectRef panelpaperfound;
    /// The on-screen button that opens the panel, shown once a paper was found.
    engine::ObjectRef buttonpaper;

    /// Empties the note text.
    void start() override;
    /// Follows the stored paper count with the note buttons and the panel button.
    void update() override;
    /// Shows the buttons of the papers found (1 to 5; 0 hides them; other counts leave them).
    void PaperUpdates();
    /// Opens the panel.
    void Viewpaper();
    /// Closes the panel.
    void QuitView();
    /// Shows note i (0 to 4) in the chosen language and unlocks its case file (notes 0 to 3).
    void Whichnotes(int i);
};

}  // namespace game
