/*
 * Three operations, one for each kind of document, hand a pair of text tables and a page number to
 * showPage, which writes the title into names and the body into note.
 */
#include "game/items/Letter.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "game/Texts.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Letter) {
    type.field("note", &Letter::note);
    type.field("names", &Letter::names);
    type.operation("Filecode", &Letter::Filecode);
    type.operation("Diary", &Letter::Diary);
    type.operation("FileGhost", &Letter::FileGhost);
}

void Letter::Filecode(int i) {
    showPage(Texts::ProfileTitles, Texts::ProfileBodies, i);
}

void Letter::Diary(int i) {
    showPage(Texts::DiaryTitles, Texts::DiaryBodies, i);
}

void Letter::FileGhost(int i) {
    showPage(Texts::GhostFileTitles, Texts::GhostFileBodies, i);
}

// The array references fix both tables at four entries, matching the bound below. Page -1 or 4
// leaves the window as it was.
void Letter::showPage(const LocalizedText (&titles)[4], const LocalizedText (&bodies)[4], int page) {
    if (page < 0 || page >= 4) return;
    const int language = Store::language(world());
    Texts::write(names.get(), titles[page], language);
    Texts::write(note.get(), bodies[page], language);
}

}  // namespace game
