#include "game/interaction/BarrierBranch.h"

#include "engine/core/ClassField.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Texts.h"
#include "game/Visibility.h"
#include "game/interaction/Cantouch.h"
#include "game/interaction/DoorOpen.h"
#include "game/interaction/Enddoor.h"
#include "game/interaction/Interact.h"
#include "game/items/DisplayInventory.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
/// What a barrier needs, by its AllowID.
struct BarrierRule {
    int allowId;
    const char* ownedKey;                // stored 1 once the item was picked up
    engine::ClassField<bool>* heldFlag;  // the item is the chosen tool
    const LocalizedText* notFound;       // remark while the item was never picked up
    const LocalizedText* notSelected;    // hint while it is owned but not chosen
    bool panelFirst;                     // order A: panel and Open before the record
    bool opensLastDoor;                  // Openlast of an Enddoor afterwards
};

const BarrierRule* barrierRuleFor(int allowId) {
    static const BarrierRule rules[] = {
        {0, Keys::key, &DisplayInventory::key1, &Texts::DoorNeedsKey, &Texts::SelectKey1, true, true},
        {1, Keys::Crwbar, &DisplayInventory::hammer, &Texts::NeedHammer, &Texts::SelectHammer, false, false},
        {2, Keys::mstrkey, &DisplayInventory::key2, &Texts::NoKeyYet, &Texts::SelectKey2, false, true},
        {5, Keys::mstrkey3, &DisplayInventory::key3, &Texts::AnotherKey, &Texts::SelectKey3, false, true},
    };
    for (const BarrierRule& rule : rules)
        if (rule.allowId == allowId) return &rule;
    return nullptr;
}

// The prompt by what the player has: never found, not chosen, put away, or ready to open.
bool readyToOpen(Interact& probe, const BarrierRule& rule) {
    if (Store::getInt(probe.world(), rule.ownedKey) != 1) {
        probe.setSlot(PromptSlot::Main, *rule.notFound);
        return false;
    }
    if (!rule.heldFlag->get()) {
        probe.setSlot(PromptSlot::Main, *rule.notSelected);
        return false;
    }
    if (DisplayInventory::Hideit) {
        probe.setSlot(PromptSlot::Main, Texts::ShakeYourPhone);
        return false;
    }
    probe.setSlot(PromptSlot::Main, Texts::Open);
    return true;
}
}  // namespace

void BarrierBranch::run(Interact& probe, engine::GameObject& target) {
    auto* barrier = target.getComponent<game::Cantouch>();
    if (!barrier) return;
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    const BarrierRule* rule = barrierRuleFor(barrier->AllowID);
    if (!rule || !readyToOpen(probe, *rule)) return;
    if (!probe.IsTouching(probe.touchArea)) return;
    auto* record = target.getComponent<DoorOpen>();
    if (!rule->panelFirst && record) record->OpenObject();
    Visibility::set(probe.panelintern, true);
    barrier->Open();
    probe.invoke("Inactivepanel", 2.f);
    if (rule->panelFirst && record) record->OpenObject();
    if (rule->opensLastDoor)
        if (auto* lastDoor = target.getComponent<Enddoor>()) lastDoor->Openlast();
}

}  // namespace game
