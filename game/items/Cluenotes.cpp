/*
 * Keeps the note buttons and the panel button in step with the stored paper count, and writes the
 * text of a chosen note. update reads the count afresh each frame, so a change in the store shows
 * up without a call to this class. Whichnotes also raises an AdminProfile flag, which it finds
 * through caseFileOf.
 */
#include "game/items/Cluenotes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "game/Texts.h"
#include "game/Visibility.h"
#include "game/items/AdminProfile.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
// Bounds both the paper counts PaperUpdates accepts and the note numbers Whichnotes uses as an
// index.
constexpr int kNotes = 5;

// The case-file flag each note raises, by note number; note 4 raises none.
engine::ClassField<int>* caseFileOf(int note) {
    switch (note) {
        case 0:
            return &AdminProfile::Tolvane;
        case 1:
            return &AdminProfile::DrVessaly;
        case 2:
            return &AdminProfile::DrOrlenby;
        case 3:
            return &AdminProfile::Prenwick;
        default:
            return nullptr;
    }
}
}  // namespace

NW_REGISTER(Cluenotes) {
    type.field("notes", &Cluenotes::notes);
    type.field("Noteletter", &Cluenotes::Noteletter);
    type.field("panelpaperfound", &Cluenotes::panelpaperfound);
    type.field("buttonpaper", &Cluenotes::buttonpaper);
    type.operation("PaperUpdates", &Cluenotes::PaperUpdates);
    type.operation("Viewpaper", &Cluenotes::Viewpaper);
    type.operation("QuitView", &Cluenotes::QuitView);
    type.operation("Whichnotes", &Cluenotes::Whichnotes);
}

void Cluenotes::start() {
    if (Noteletter) Noteletter->text.clear();
}

void Cluenotes::update() {
    PaperUpdates();
    const int papers = Store::getInt(world(), Keys::Paper);
    if (papers > 0) Visibility::set(buttonpaper, true);
    // A negative count meets neither test, so the button stays as it was.
    if (papers == 0) Visibility::set(buttonpaper, false);
}

void Cluenotes::PaperUpdates() {
    const int papers = Store::getInt(world(), Keys::Paper);
    if (papers < 0 || papers > kNotes) return;
    // Hiding all first lets the row shrink when the count falls; a count of 3 then shows buttons
    // 0, 1 and 2.
    Visibility::setAll(notes, false);
    for (size_t k = 0; k < notes.size() && static_cast<int>(k) < papers; ++k) Visibility::set(notes[k], true);
}

void Cluenotes::Viewpaper() {
    Visibility::set(panelpaperfound, true);
}

void Cluenotes::QuitView() {
    Visibility::set(panelpaperfound, false);
}

void Cluenotes::Whichnotes(int i) {
    // Must come before the text lookup, which indexes ClueNotes with i unchecked.
    if (i < 0 || i >= kNotes) return;
    Texts::write(Noteletter.get(), Texts::ClueNotes[i], Store::language(world()));
    if (engine::ClassField<int>* flag = caseFileOf(i)) *flag = 1;
}

}  // namespace game
