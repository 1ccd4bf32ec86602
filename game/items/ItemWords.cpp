/*
 * Rewrites the labels of the item screens every frame, so a change of language or of the tool's
 * state shows without any notice to this class. Single labels are written directly, and lists go
 * through writeList, which pairs labels with texts by position; the order of a label list
 * therefore decides which words each label gets.
 */
#include "game/items/ItemWords.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "game/Texts.h"
#include "game/items/DisplayInventory.h"
#include "game/state/Store.h"

namespace game {

namespace {
// Writes the texts into the labels, one by one, as far as both lists go.
template <size_t N>
void writeList(const std::vector<engine::Ref<engine::Label>>& labels, const LocalizedText (&texts)[N],
               int language) {
    // Stops at the shorter list: three labels and five texts write three, and surplus labels keep
    // what they show.
    for (size_t i = 0; i < labels.size() && i < N; ++i) Texts::write(labels[i].get(), texts[i], language);
}
}  // namespace

NW_REGISTER(ItemWords) {
    type.field("inventory", &ItemWords::inventory);
    type.field("tools", &ItemWords::tools);
    type.field("hand", &ItemWords::hand);
    type.field("notes", &ItemWords::notes);
    type.field("noteButtons", &ItemWords::noteButtons);
    type.field("close", &ItemWords::close);
    type.field("folders", &ItemWords::folders);
    type.field("cctv", &ItemWords::cctv);
    type.field("back", &ItemWords::back);
    type.field("caseFiles", &ItemWords::caseFiles);
    type.field("diary", &ItemWords::diary);
}

void ItemWords::update() {
    // Read once per frame, so all labels written in this pass use the same language.
    const int language = Store::language(world());
    Texts::write(inventory.get(), Texts::ItemsInventory, language);
    writeList(tools, Texts::ToolNames, language);
    // Hideit is also true after DisplayInventory starts, so the button reads "Take out" before a
    // tool is chosen.
    Texts::write(hand.get(), DisplayInventory::Hideit ? Texts::TakeOut : Texts::PutAway, language);
    Texts::write(notes.get(), Texts::ItemsNotes, language);
    // Players see numbers from 1, so label 0 gets "1"; the number is passed to write separately
    // from the translated text.
    for (size_t i = 0; i < noteButtons.size(); ++i)
        Texts::write(noteButtons[i].get(), Texts::ItemsNote, language, std::to_string(i + 1));
    for (const auto& label : close) Texts::write(label.get(), Texts::ItemsClose, language);
    writeList(folders, Texts::ItemsFolders, language);
    Texts::write(cctv.get(), Texts::ItemsCctvApp, language);
    Texts::write(back.get(), Texts::ItemsBack, language);
    writeList(caseFiles, Texts::CaseFileEntries, language);
    writeList(diary, Texts::DiaryTitles, language);
}

}  // namespace game
