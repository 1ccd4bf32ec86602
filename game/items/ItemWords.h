#pragma once
// The words of the inventory, the clue notes and the laptop, in the chosen language.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Label;
}

namespace game {

/// Writes the item screens' labels in the stored language every frame; a language index
/// outside 0 to 4 leaves them as they are.
class ItemWords : public engine::Component {
    NW_COMPONENT(ItemWords)
  public:
    /// The inventory button.
    engine::Ref<engine::Label> inventory;
    /// The tool buttons of the inventory panel, in its order: crowbar, key 2, key 1, key 3.
    std::vector<engine::Ref<engine::Label>> tools;
    /// The put-away/take-out button: "Put away" while the tool is in the hand, else "Take out".
    engine::Ref<engine::Label> hand;
    /// The button that opens the clue notes.
    engine::Ref<engine::Label> notes;
    /// The note buttons, numbered from 1.
    std::vector<engine::Ref<engine::Label>> noteButtons;
    /// Every close button.
    std::vector<engine::Ref<engine::Label>> close;
    /// The laptop's three folder buttons: case files, ghost files, diary.
    std::vector<engine::Ref<engine::Label>> folders;
    /// The laptop's CCTV app button.
    engine::Ref<engine::Label> cctv;
    /// The CCTV app's back button.
    engine::Ref<engine::Label> back;
    /// The case file entries in the laptop's order (Tolvane, Orlenby, Vessaly, Prenwick, the ghosts).
    std::vector<engine::Ref<engine::Label>> caseFiles;
    /// The diary entries, by page.
    std::vector<engine::Ref<engine::Label>> diary;

    /// Writes every label.
    void update() override;
};

}  // namespace game
