/*
 * Fills the main menu's labels from the text table in one pass when the component starts. Nothing
 * runs per frame, so a language stored later shows up when a new instance starts.
 */
#include "game/settings/Menutrans.h"

#include "engine/ui/Label.h"
#include "game/Texts.h"
#include "game/state/Store.h"

namespace game {

// These strings are the names the fields are registered under; their mixed capitals ("continues"
// but "Credits") matter, so keep them when renaming a member.
NW_REGISTER(Menutrans) {
    type.field("continues", &Menutrans::continues);
    type.field("newgame", &Menutrans::newgame);
    type.field("Credits", &Menutrans::Credits);
    type.field("Exit", &Menutrans::Exit);
    type.field("Pressany", &Menutrans::Pressany);
    type.field("Resetprogress", &Menutrans::Resetprogress);
    type.field("yes", &Menutrans::yes);
    type.field("no", &Menutrans::no);
    type.field("Extraspanel", &Menutrans::Extraspanel);
    type.field("Extras", &Menutrans::Extras);
    type.field("ok", &Menutrans::ok);
}

void Menutrans::start() {
    // Read once so that all labels share one index, taken from the store and not from
    // Datasettings::Language as in the settings panels.
    const int language = Store::language(world());
    Texts::write(continues.get(), Texts::MenuContinue, language);
    Texts::write(newgame.get(), Texts::MenuNewGame, language);
    Texts::write(Credits.get(), Texts::MenuCredits, language);
    Texts::write(Exit.get(), Texts::MenuExit, language);
    Texts::write(Pressany.get(), Texts::MenuPressAny, language);
    Texts::write(Resetprogress.get(), Texts::MenuResetProgress, language);
    Texts::write(yes.get(), Texts::MenuYes, language);
    Texts::write(no.get(), Texts::MenuNo, language);
    Texts::write(Extraspanel.get(), Texts::MenuExtrasPanel, language);
    Texts::write(Extras.get(), Texts::MenuExtras, language);
    Texts::write(ok.get(), Texts::MenuOk, language);
}

}  // namespace game
