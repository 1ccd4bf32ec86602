/*
 * Runs the computer's screen as a set of panels that are shown and hidden. Monitor opens it,
 * freezes the view and sets both state flags; Close undoes this through Delayclosed, and falseit
 * clears the last flag after a delay. Meanwhile update keeps unlocking case files and diary
 * entries from the store, whether or not the screen is open. ComputerBranch reads the flags to
 * choose its prompt and button.
 */
#include "game/items/ComputerUi.h"

#include <algorithm>
#include <iterator>

#include "engine/anim/Animator.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/Visibility.h"
#include "game/items/CCTVcontrol.h"
#include "game/items/DisplayInventory.h"
#include "game/settings/Ingamesettingcontrol.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
// The key of each case file entry, by its index in `textnotes`.
constexpr const char* kCaseFileKeys[] = {Keys::Tolvane, Keys::Orlenby, Keys::Vessaly, Keys::Prenwick,
                                         Keys::Ombrin,  Keys::Pemble,  Keys::Corvith, Keys::mgabigti};

// How many diary entries the stored "Notes" shows; -1 leaves the entries as they are, and
// "all" stands for every entry of the list.
constexpr int kAllEntries = 1 << 30;
// The steps are uneven: 2 shows two entries but 3 shows four, so the stored number is a stage and
// not a count.
int diaryEntriesShown(int notes) {
    switch (notes) {
        case 0:
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return 4;
        case 4:
            return kAllEntries;
        default:
            return -1;
    }
}

// Whichfolder accepts view numbers below this, so 0 to 2.
constexpr int kFolderViews = 3;
constexpr float kReconnectSeconds = 1.f;
}  // namespace

NW_REGISTER(ComputerUi) {
    type.field("mainpanel", &ComputerUi::mainpanel);
    type.field("Folder", &ComputerUi::Folder);
    type.field("folderholder", &ComputerUi::folderholder);
    type.field("Notes", &ComputerUi::Notes);
    type.field("invent", &ComputerUi::invent);
    type.field("unplug", &ComputerUi::unplug);
    type.field("notconnected", &ComputerUi::notconnected);
    type.field("isincctv", &ComputerUi::isincctv);
    type.field("textnotes", &ComputerUi::textnotes);
    type.field("diary", &ComputerUi::diary);
    type.field("firstPerson_cons", &ComputerUi::firstPerson_cons);
    type.field("datasettings", &ComputerUi::datasettings);
    type.field("inventory", &ComputerUi::inventory);
    type.field("cTVcontrol", &ComputerUi::cTVcontrol);
    type.field("body", &ComputerUi::body);
    type.operation("Monitor", &ComputerUi::Monitor);
    type.operation("Close", &ComputerUi::Close);
    type.operation("Delayclosed", &ComputerUi::Delayclosed);
    type.operation("falseit", &ComputerUi::falseit);
    type.operation("Whichfolder", &ComputerUi::Whichfolder);
    type.operation("CloseFolder", &ComputerUi::CloseFolder);
    type.operation("OpenNote", &ComputerUi::OpenNote);
    type.operation("Closenote", &ComputerUi::Closenote);
    type.operation("OpenappCCTV", &ComputerUi::OpenappCCTV);
    type.operation("CloseappCCTV", &ComputerUi::CloseappCCTV);
}

void ComputerUi::start() {
    // The diary is not touched here; the first update sets it, unless the stored number is outside
    // 0 to 4.
    Visibility::setAll(textnotes, false);
    Visibility::setAll(Folder, false);
    Visibility::set(folderholder, false);
    Visibility::set(Notes, false);
    Visibility::set(mainpanel, false);
}

void ComputerUi::update() {
    showCaseFiles();
    showDiary();
}

void ComputerUi::showCaseFiles() {
    // Taking the shorter length keeps both lists in range; entries beyond the eighth have no key
    // and stay hidden after start.
    const size_t n = std::min(textnotes.size(), std::size(kCaseFileKeys));
    // Entries are only shown here, never hidden: one that has appeared stays even if its key later
    // changes from 1.
    for (size_t i = 0; i < n; ++i)
        if (Store::getInt(world(), kCaseFileKeys[i]) == 1) Visibility::set(textnotes[i], true);
}

void ComputerUi::showDiary() {
    const int shown = diaryEntriesShown(Store::getInt(world(), Keys::Notes));
    if (shown < 0) return;
    // Hides the whole list before showing the first entries, so a smaller stored number also takes
    // entries away.
    Visibility::setAll(diary, false);
    for (size_t i = 0; i < diary.size() && static_cast<int>(i) < shown; ++i) Visibility::set(diary[i], true);
}

// The inventory is switched along with the settings, since its own update also sets the enabled
// state of a settings component.
void ComputerUi::setSidePanelsEnabled(bool enabled) {
    if (inventory) inventory->setEnabled(enabled);
    if (datasettings) datasettings->setEnabled(enabled);
}

void ComputerUi::Monitor() {
    setSidePanelsEnabled(false);
    Visibility::set(mainpanel, true);
    // Despite its name, this flag is true while the screen is open; Close does nothing without it.
    notconnected = true;
    isincctv = true;
    freezeView(true);
}

void ComputerUi::freezeView(bool frozen) {
    if (firstPerson_cons) firstPerson_cons->PauseRotate = frozen;
}

void ComputerUi::Close() {
    // Turns away a Close that comes before a Monitor or after falseit has run.
    if (!notconnected) return;
    // Runs while notconnected is still true, because Delayclosed tests it before playing the
    // unplug animation.
    Delayclosed();
    isincctv = false;
    freezeView(false);
}

void ComputerUi::Delayclosed() {
    Visibility::setAll(Folder, false);
    if (notconnected) {
        // Hideit is true when the tool is put away, so the hand is free for the animation; with a
        // tool out, only a log line is written.
        if (DisplayInventory::Hideit) {
            if (unplug) unplug->play("Unplug animation");
        } else {
            engine::Log::write("Handle");
        }
    }
    // notconnected stays true until this call arrives, which keeps ComputerBranch from showing its
    // button right after closing.
    invoke("falseit", kReconnectSeconds);
    Visibility::set(folderholder, false);
    Visibility::set(Notes, false);
    Visibility::set(mainpanel, false);
    // The screen may be closed from within the CCTV app, so the app is closed and the body parts
    // it hid are shown again.
    if (cTVcontrol) cTVcontrol->CCTVclose();
    Visibility::setAll(body, true);
    setSidePanelsEnabled(true);
}

void ComputerUi::falseit() {
    notconnected = false;
}

void ComputerUi::Whichfolder(int i) {
    Visibility::set(folderholder, true);
    // An i outside the range leaves the views alone, so the window opens with whichever view was
    // last shown.
    if (i >= 0 && i < kFolderViews) Visibility::showOnly(Folder, i);
}

void ComputerUi::CloseFolder() {
    Visibility::set(folderholder, false);
}

void ComputerUi::OpenNote() {
    Visibility::set(Notes, true);
}

void ComputerUi::Closenote() {
    Visibility::set(Notes, false);
}

void ComputerUi::OpenappCCTV() {
    if (invent) invent->setEnabled(false);
    if (cTVcontrol) cTVcontrol->CCTVapp();
    // Only the panel is hidden; notconnected and isincctv stay true, so the computer still counts
    // as open and Close works from the app.
    Visibility::set(mainpanel, false);
    Visibility::setAll(body, false);
}

void ComputerUi::CloseappCCTV() {
    // Reverses each step of OpenappCCTV, bringing back the main screen without going through
    // Monitor again.
    if (invent) invent->setEnabled(true);
    if (cTVcontrol) cTVcontrol->CCTVclose();
    Visibility::set(mainpanel, true);
    Visibility::setAll(body, true);
}

}  // namespace game
