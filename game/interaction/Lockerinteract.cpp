/*
 * Switches the player between normal play and a lock's close-up. The mode is one static flag,
 * trying, which each locker reads in its own update to show or hide its own lists. A touch counts
 * only while semigate is set and this locker is armed through isunlocking. Normal play disarms the
 * locker at each update, so LocksBranch has to arm it again for as long as it is looked at.
 */
#include "game/interaction/Lockerinteract.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Visibility.h"
#include "game/ghosts/IsAlive.h"
#include "game/interaction/BeganTouch.h"
#include "game/interaction/Interact.h"
#include "game/settings/Ingamesettingcontrol.h"

namespace game {

NW_REGISTER(Lockerinteract) {
    type.field("maincharact", &Lockerinteract::maincharact);
    type.field("Disabler", &Lockerinteract::Disabler);
    type.field("ingamesettingcontrol", &Lockerinteract::ingamesettingcontrol);
    type.field("textsloc", &Lockerinteract::textsloc);
    type.field("interacts", &Lockerinteract::interacts);
    type.field("hand", &Lockerinteract::hand);
    type.field("exitlocking", &Lockerinteract::exitlocking);
    type.field("isunlocking", &Lockerinteract::isunlocking);
    type.operation("QuitLocking", &Lockerinteract::QuitLocking);
    type.operation("Isunlock", &Lockerinteract::Isunlock);
}

void Lockerinteract::start() {
    // The flag is shared, so the start of any one locker ends the close-up for all of them.
    trying = false;
    Visibility::setAll(maincharact, true);
    box = gameObject().getComponent<engine::BoxCollider>();
    Visibility::setAll(Disabler, false);
}

void Lockerinteract::update() {
    toggleOnTouch();
    // While aliveagain is set neither look is applied, though the touch test above still runs.
    if (IsAlive::aliveagain) return;
    if (trying)
        showCloseUp();
    else
        showNormalPlay();
    if (ingamesettingcontrol) ingamesettingcontrol->setEnabled(!trying);
}

void Lockerinteract::toggleOnTouch() {
    const engine::RectTransform* area = interacts ? interacts->touchArea.get() : nullptr;
    if (!Interact::semigate || !isunlocking || !BeganTouch::inside(world(), area)) return;
    // Every locker of the scene is armed in the close-up; without this the second one to see
    // the touch would switch the close-up straight back on.
    const auto frame = static_cast<int64_t>(world().time().frameCount);
    // With two armed lockers in frame 120, the first stores 120 and flips trying; the second finds
    // 120 here and returns.
    if (toggledInFrame_ == frame) return;
    toggledInFrame_ = frame;
    trying = !trying;
    // Set on opening only: the locker that handles the closing touch need not be the one being
    // tried.
    if (trying) tried = engine::Ref<Lockerinteract>(this);
}

void Lockerinteract::showCloseUp() {
    // Keeps the locker armed, so that a later touch can switch the close-up off again.
    isunlocking = true;
    Visibility::set(exitlocking, true);
    Visibility::set(hand, false);
    Visibility::setAll(maincharact, false);
    if (textsloc) textsloc->text.clear();
    Visibility::setAll(Disabler, true);
    if (box) box->setEnabled(false);
}

void Lockerinteract::showNormalPlay() {
    // Comes after the touch test in update, so an arming by the probe lasts for one test.
    isunlocking = false;
    Visibility::set(exitlocking, false);
    Visibility::set(hand, true);
    Visibility::setAll(maincharact, true);
    if (box) box->setEnabled(true);
    Visibility::setAll(Disabler, false);
}

void Lockerinteract::QuitLocking() {
    // Changes the shared flag alone; the objects swap back when each locker next updates.
    trying = false;
}

void Lockerinteract::Isunlock() {
    world().destroy(gameObject());
}

}  // namespace game
