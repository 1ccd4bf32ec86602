/*
 * Drives the main menu: its panels, the photo gallery, and the ways into the game. Start puts the
 * panels in their opening state, update watches for a key press and the disk count, and the
 * registered operations do the rest. Continue picks a scene from the stored stage, while Newgame
 * only opens a confirmation; nothing is erased until Sure runs.
 */
#include "game/flow/Mainmenu.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/Counting.h"
#include "game/Visibility.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
constexpr int kGalleryPages = 7;
// The label built in start spells out the same 10, so change both together.
constexpr int kAllDisks = 10;
}  // namespace

NW_REGISTER(Mainmenu) {
    type.field("intropanel", &Mainmenu::intropanel);
    type.field("extras", &Mainmenu::extras);
    type.field("credits", &Mainmenu::credits);
    type.field("photosd", &Mainmenu::photosd);
    type.field("photoholdings", &Mainmenu::photoholdings);
    type.field("areyou", &Mainmenu::areyou);
    type.field("Arts", &Mainmenu::Arts);
    type.field("arttext", &Mainmenu::arttext);
    type.field("animator", &Mainmenu::animator);
    type.field("nextpage", &Mainmenu::nextpage);
    type.operation("Continue", &Mainmenu::Continue);
    type.operation("Newgame", &Mainmenu::Newgame);
    type.operation("Sure", &Mainmenu::Sure);
    type.operation("No", &Mainmenu::No);
    type.operation("QuitCreditsandOpen", &Mainmenu::QuitCreditsandOpen);
    type.operation("Extras", &Mainmenu::Extras);
    type.operation("Okextras", &Mainmenu::Okextras);
    type.operation("ArtsOpen", &Mainmenu::ArtsOpen);
    type.operation("ArtsClose", &Mainmenu::ArtsClose);
    type.operation("Photoclick", &Mainmenu::Photoclick);
    type.operation("Exit", &Mainmenu::Exit);
}

void Mainmenu::start() {
    Visibility::set(areyou, false);
    world().time().timeScale = 1.f;  // a pause in the game may have left it at 0
    Visibility::set(intropanel, true);
    Visibility::showOnly(photosd, 0);
    Visibility::set(photoholdings, false);
    if (engine::Label* label = arttext.get())
        label->text = "ARTS " + std::to_string(Store::getInt(world(), Keys::Disk)) + "/10 (Collect all disk)";
}

void Mainmenu::update() {
    if (engine::Input::of(world()).anyKeyDown()) {
        Visibility::set(intropanel, false);
        if (engine::Animator* a = animator.get()) a->play("TransitionMenu");
    }
    // Read again each frame, so the button follows the stored count: 9 keeps it off, 10 turns it
    // on.
    if (engine::Button* button = Arts.get())
        button->interactable = Store::getInt(world(), Keys::Disk) >= kAllDisks;
}

// Turns a stage into a scene index, or -1 when there is none. The test for 0 has to stand before
// the one for 8 and below, which would otherwise send stage 0 to scene 3.
int Mainmenu::continueScene(int stage) {
    if (stage == 9 || stage == 10) return 8;
    if (stage == 11) return 12;
    if (stage == 12) return 3;
    if (stage == 0) return 11;
    if (stage <= 8) return 3;  // 1 to 8, and below 0
    return -1;
}

void Mainmenu::Continue() {
    const int scene = continueScene(Store::stage(world()));
    // Stage 13, for example, gives -1, and the menu simply stays open.
    if (scene >= 0) world().loadScene(scene);
}

void Mainmenu::Newgame() {
    Visibility::set(areyou, true);
}

void Mainmenu::Sure() {
    world().loadScene(1);
    Store::eraseForNewGame(world());
}

void Mainmenu::No() {
    Visibility::set(areyou, false);
}

// Values other than 0 and 1 leave the credits as they are.
void Mainmenu::QuitCreditsandOpen(int i) {
    if (i == 1) Visibility::set(credits, true);
    if (i == 0) Visibility::set(credits, false);
}

void Mainmenu::Extras() {
    // Stage 12 and above shows entry 1, stage 11 and below entry 0.
    Visibility::showOnly(extras, Store::stage(world()) > 11 ? 1 : 0);
}

void Mainmenu::Okextras() {
    Visibility::setAll(extras, false);
}

void Mainmenu::ArtsOpen() {
    Visibility::set(photoholdings, true);
}

void Mainmenu::ArtsClose() {
    Visibility::set(photoholdings, false);
}

void Mainmenu::Photoclick() {
    nextpage = Counting::raised(nextpage);
    // Wraps past the last page: a raised value of 7 becomes 0, so the valid pages are 0 to 6.
    if (nextpage == kGalleryPages) nextpage = 0;
    // A nextpage still out of range, such as a negative one, leaves the current photo showing.
    if (nextpage >= 0 && nextpage < kGalleryPages) Visibility::showOnly(photosd, nextpage);
}

void Mainmenu::Exit() {
    world().quit();
}

}  // namespace game
