/*
 * Runs the inventory panel and the tool in the hand. HandleItem records the chosen tool in
 * class-wide fields, which other classes can read without a reference to this component;
 * ComputerUi and ItemWords read Hideit this way. Putdown only flips Hideit and plays the matching
 * animation, so the choice survives being put away. update polls for a shake, then applies the
 * panel state and the owned tools from the store.
 */
#include "game/items/DisplayInventory.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/Visibility.h"
#include "game/settings/Ingamesettingcontrol.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
/// One tool as the panel's tool buttons choose it (by the HandleItem argument).
struct ToolChoice {
    // Points at the class-wide flag, so one loop over the table can set or clear all four.
    engine::ClassField<bool>* flag;
    int code;  // whatItem
};

constexpr int kTools = 4;

// The argument must be 0 to 3, as nothing is checked here. Position and code differ: choice 0 is
// the crowbar with code 2, choice 1 is key 1 with code 1.
const ToolChoice& toolChoice(int i) {
    static const ToolChoice choices[kTools] = {
        {&DisplayInventory::hammer, 2},
        {&DisplayInventory::key1, 1},
        {&DisplayInventory::key2, 3},
        {&DisplayInventory::key3, 4},
    };
    return choices[i];
}

// The store key that shows each ExistingItems entry, in the list's own order.
constexpr const char* kOwnedKeys[kTools] = {Keys::Crwbar, Keys::mstrkey, Keys::key, Keys::mstrkey3};

// Below this squared length an acceleration counts as the zero vector (the engine's vector
// tolerance, 1e-10 as the float just under it).
constexpr float kZeroVectorSquared = 9.99999944e-11f;
}  // namespace

NW_REGISTER(DisplayInventory) {
    type.field("inventory", &DisplayInventory::inventory);
    type.field("ExistingItems", &DisplayInventory::ExistingItems);
    type.field("handful", &DisplayInventory::handful);
    type.field("datasettings", &DisplayInventory::datasettings);
    type.field("handanim", &DisplayInventory::handanim);
    type.field("isOpeninventory", &DisplayInventory::isOpeninventory);
    type.field("shakeThreshold", &DisplayInventory::shakeThreshold);
    type.operation("ShowInventory", &DisplayInventory::ShowInventory);
    type.operation("HandleItem", &DisplayInventory::HandleItem);
    type.operation("Putdown", &DisplayInventory::Putdown);
    type.operation("PutAwayOrTakeOut", &DisplayInventory::PutAwayOrTakeOut);
}

void DisplayInventory::start() {
    Hideit = true;
    for (int i = 0; i < kTools; ++i) *toolChoice(i).flag = false;
    Visibility::set(inventory, false);
    Visibility::setAll(ExistingItems, false);
    Visibility::setAll(handful, false);
}

void DisplayInventory::update() {
    if (IsShaking()) PutAwayOrTakeOut();
    Visibility::set(inventory, isOpeninventory);
    // Set every frame, so the settings follow the panel however it was opened or closed.
    if (datasettings) datasettings->setEnabled(!isOpeninventory);
    // This list follows kOwnedKeys, not toolChoice: entry 1 is key 2, while HandleItem(1) takes
    // key 1.
    for (size_t i = 0; i < ExistingItems.size() && i < static_cast<size_t>(kTools); ++i)
        Visibility::set(ExistingItems[i], Store::getInt(world(), kOwnedKeys[i]) > 0);
}

bool DisplayInventory::IsShaking() const {
    const engine::Input* input = world().system<engine::Input>();
    if (!input) return false;
    const engine::Vec3 a = input->acceleration();
    const float squared = glm::dot(a, a);
    // A reading of practically zero never counts as a shake, whatever the threshold is set to.
    if (squared < kZeroVectorSquared) return false;
    // With the default 1.5, a reading of (1, 1, 1) has length 1.73 and counts as a shake; (0, 0,
    // 1) has length 1 and does not.
    return std::sqrt(squared) > shakeThreshold;
}

void DisplayInventory::ShowInventory() {
    isOpeninventory = !isOpeninventory;
}

void DisplayInventory::HandleItem(int i) {
    // These first steps run for any i, so a number out of range still takes the hand out and
    // closes the panel but keeps the earlier choice.
    Hideit = false;
    if (handanim) handanim->play("InEquip");
    isOpeninventory = false;
    if (i < 0 || i >= kTools) return;
    // Setting and clearing in one pass keeps at most one flag true. HandleItem(2) sets key2, makes
    // whatItem 3 and shows handful entry 2.
    for (int t = 0; t < kTools; ++t) *toolChoice(t).flag = t == i;
    whatItem = toolChoice(i).code;
    Visibility::showOnly(handful, i);
}

void DisplayInventory::Putdown() {
    Hideit = !Hideit;
    // Hideit has already flipped, so the animation fits the new state: true plays "OutEquip".
    if (handanim) handanim->play(Hideit ? "OutEquip" : "InEquip");
}

void DisplayInventory::PutAwayOrTakeOut() {
    if (whatItem != 0)
        Putdown();
    else
        engine::Log::write("None");
}

}  // namespace game
