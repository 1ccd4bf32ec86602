/*
 * Casts a ray from the view camera and hands the object it meets to the branch whose tag field
 * equals that object's tag. The branch then calls back into the probe to show prompts and buttons,
 * test for a touch or play a sound. A miss clears semigate and hides all prompts and buttons, so
 * what is on screen follows what the player looks at. The helpers at the end take enum values as
 * list indexes and read the language from the store at each write.
 */
#include "game/interaction/Interact.h"

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Texts.h"
#include "game/Visibility.h"
#include "game/flow/HouseDoorBranch.h"
#include "game/flow/SceneDoorBranch.h"
#include "game/ghosts/AdminBranch.h"
#include "game/ghosts/GhostBranch.h"
#include "game/interaction/BarrierBranch.h"
#include "game/interaction/BeganTouch.h"
#include "game/interaction/DrawerBranch.h"
#include "game/interaction/LocksBranch.h"
#include "game/interaction/SwingingDoorBranch.h"
#include "game/interaction/SwitchBranch.h"
#include "game/interaction/TalkativeBranch.h"
#include "game/items/CCTVBranch.h"
#include "game/items/CollectablesBranch.h"
#include "game/items/ComputerBranch.h"
#include "game/items/ItemBranch.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Interact) {
    type.field("panelintern", &Interact::panelintern);
    type.field("collectext", &Interact::collectext);
    type.field("Collected", &Interact::Collected);
    type.field("touchArea", &Interact::touchArea);
    type.field("touchArea1", &Interact::touchArea1);
    type.field("touchArea2", &Interact::touchArea2);
    type.field("touchTalk1", &Interact::touchTalk1);
    type.field("touchTalk2", &Interact::touchTalk2);
    type.field("detectionRange", &Interact::detectionRange);
    type.field("pickup", &Interact::pickup);
    type.field("sounds", &Interact::sounds);
    type.field("sceneselect", &Interact::sceneselect);
    type.field("interactimage", &Interact::interactimage);
    type.field("interactivebutton", &Interact::interactivebutton);
    type.field("Paneltrans", &Interact::Paneltrans);
    type.field("range", &Interact::range);
    type.field("fpscam", &Interact::fpscam);
    type.field("voidwall", &Interact::voidwall);
    type.field("Admins", &Interact::Admins);
    type.field("TalkativeObj", &Interact::TalkativeObj);
    type.field("Switch", &Interact::Switch);
    type.field("Ghost", &Interact::Ghost);
    type.field("CanOpenCanclose", &Interact::CanOpenCanclose);
    type.field("CCtv", &Interact::CCtv);
    type.field("Collectables", &Interact::Collectables);
    type.field("Drawer", &Interact::Drawer);
    type.field("Cantouch", &Interact::Cantouch);
    type.field("Item", &Interact::Item);
    type.field("Computer", &Interact::Computer);
    type.field("House", &Interact::House);
    type.field("Padlocks", &Interact::Padlocks);
    type.field("Doors", &Interact::Doors);
    type.operation("InactiveCollect", &Interact::InactiveCollect);
    type.operation("Inactivepanel", &Interact::Inactivepanel);
}

namespace {
// "Untagged" hides everything.
void untaggedBranch(Interact& probe, engine::GameObject&) {
    probe.hideAllSlots();
    probe.hideAllButtons();
}

/// One tag field of the probe and the branch that serves it.
struct TagBranch {
    // A pointer to member instead of a string, so each comparison uses the value the probe's field
    // holds at that moment, not the default in the header.
    std::string Interact::*tag;
    void (*run)(Interact& probe, engine::GameObject& target);
};

// The fifteen tag tests, in the order the probe makes them.
constexpr TagBranch kTagBranches[] = {
    {&Interact::voidwall, untaggedBranch},
    {&Interact::Admins, AdminBranch::run},
    {&Interact::TalkativeObj, TalkativeBranch::run},
    {&Interact::Switch, SwitchBranch::run},
    {&Interact::Ghost, GhostBranch::run},
    {&Interact::CanOpenCanclose, SwingingDoorBranch::run},
    {&Interact::CCtv, CCTVBranch::run},
    {&Interact::Collectables, CollectablesBranch::run},
    {&Interact::Drawer, DrawerBranch::run},
    {&Interact::Cantouch, BarrierBranch::run},
    {&Interact::Item, ItemBranch::run},
    {&Interact::Computer, ComputerBranch::run},
    {&Interact::House, HouseDoorBranch::run},
    {&Interact::Padlocks, LocksBranch::run},
    {&Interact::Doors, SceneDoorBranch::run},
};
}  // namespace

// --- frame ---

void Interact::start() {
    Visibility::set(Collected, false);
    // The action buttons are left alone here; the first update whose ray misses hides them.
    hideAllSlots();
    Visibility::set(panelintern, false);
}

void Interact::update() {
    _selection = {};
    // Comes before the camera check, so the counter is written even when there is no view camera.
    writeDiskCount();
    // Without a camera the frame ends here, and prompts, buttons and semigate keep their last
    // state.
    if (!fpscam) return;
    engine::PhysicsWorld* physics = world().system<engine::PhysicsWorld>();
    const engine::Transform& view = fpscam->transform();
    std::optional<engine::RaycastHit> hit;
    // With no physics system hit stays empty, and the frame is handled as a miss.
    if (physics) hit = physics->raycast(view.position(), view.forward(), range);
    if (!hit || !hit->gameObject) {
        // Lockerinteract ignores touches while this is false, so looking at nothing also stops a
        // touch from switching the close-up.
        semigate = false;
        hideAllSlots();
        hideAllButtons();
        return;
    }
    runBranchFor(*hit->gameObject);
}

void Interact::runBranchFor(engine::GameObject& target) {
    // Each test stands alone; one tag per object, so at most one branch runs, and an unknown
    // tag leaves the screen as it was.
    const std::string& tag = target.tag();
    // The loop does not stop at a match, so the rule of one branch per object holds only while the
    // tag fields differ: two equal fields would run both branches, in table order.
    for (const TagBranch& branch : kTagBranches)
        if (tag == this->*branch.tag) branch.run(*this, target);
}

void Interact::InactiveCollect() {
    Visibility::set(Collected, false);
}

void Interact::Inactivepanel() {
    Visibility::set(panelintern, false);
}

bool Interact::IsTouching(const engine::Ref<engine::RectTransform>& area) const {
    return BeganTouch::inside(world(), area.get());
}

void Interact::writeDiskCount() {
    const int disks = Store::getInt(world(), Keys::Disk);
    // With 3 disks in the store the last argument is "3/10". The total is a literal here, so a
    // change in the number of disks has to be made in this line too.
    Texts::write(collectext.get(), Texts::CollectedDiskPrefix, Store::language(world()),
                 std::to_string(disks) + "/10");
}

// --- prompt slots and buttons ---

void Interact::showOnlySlot(PromptSlot k) {
    // The enum value is the index into interactimage, so the order of PromptSlot and the order of
    // the slots in the list must agree.
    Visibility::showOnly(interactimage, static_cast<int>(k));
}

void Interact::showOnlySlots(PromptSlot a, PromptSlot b) {
    Visibility::showOnly(interactimage, static_cast<int>(a), static_cast<int>(b));
}

void Interact::showOnlyButton(ActionButton k) {
    // The same rule ties ActionButton to the order of interactivebutton.
    Visibility::showOnly(interactivebutton, static_cast<int>(k));
}

void Interact::showOnlyButtons(ActionButton a, ActionButton b) {
    Visibility::showOnly(interactivebutton, static_cast<int>(a), static_cast<int>(b));
}

void Interact::hideAllSlots() {
    Visibility::setAll(interactimage, false);
}

void Interact::hideAllButtons() {
    Visibility::setAll(interactivebutton, false);
}

void Interact::setSlot(PromptSlot k, const LocalizedText& text) {
    const auto index = static_cast<size_t>(k);
    // A list too short for the slot, or an empty entry below, drops the text without an error.
    if (index >= interactimage.size()) return;
    engine::GameObject* slot = interactimage[index].get();
    if (!slot) return;
    engine::Label* label = slot->getComponent<engine::Label>();
    // A label on the slot object itself comes first; one on a child is looked for only when the
    // slot has none.
    if (!label) label = slot->getComponentInChildren<engine::Label>(true);
    // The language is read again at each call, so a changed setting shows with the next prompt
    // written.
    Texts::write(label, text, Store::language(world()));
}

void Interact::playSound(ProbeSound sound) {
    const auto index = static_cast<size_t>(sound);
    // The range is tested before the entry is read: with three clips in the list, index 3 plays
    // nothing instead of reading past the end. A missing source or an empty entry is silent too.
    if (pickup && index < sounds.size() && sounds[index]) pickup->playOneShot(sounds[index]);
}

void Interact::playTransition() {
    engine::GameObject* panel = Paneltrans.get();
    if (!panel) return;
    // Plays the animation state and loads no scene itself. A panel without an animator is left as
    // it is.
    if (auto* animator = panel->getComponent<engine::Animator>()) animator->play("Transition");
}

int Interact::stage() const {
    return Store::stage(world());
}

}  // namespace game
