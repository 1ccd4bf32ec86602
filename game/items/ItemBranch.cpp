/*
 * Shows the pick-up prompt for the object under the look ray and, on a touch, lets the components
 * it carries decide what happens. A picture plays its animation, a phone is removed, and an Items
 * object goes through pickUp, which plays a sound, grants the item by ItemID and records it.
 */
#include "game/items/ItemBranch.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Texts.h"
#include "game/ghosts/AnimationHandler.h"
#include "game/interaction/Interact.h"
#include "game/items/Inventory.h"
#include "game/items/Itemdestroyer.h"
#include "game/items/Items.h"
#include "game/items/Phonefall.h"

namespace game {

namespace {
// The pick-up of an Items object by its ItemID; papers are counted, not recorded per object.
void pickUp(Interact& probe, Items& item, Itemdestroyer* record) {
    // The record is optional: without an Itemdestroyer the item is still granted, but no record is
    // written and the object is not removed by this step.
    auto recordPickUp = [record] {
        if (record) record->CollectedObject();
    };
    switch (item.ItemID) {
        case 1:
            probe.playSound(ProbeSound::PickUp);
            item.GetCrobar();
            engine::Log::write(std::to_string(Inventory::Crobar.get()));
            // Comes last in each case, since CollectedObject destroys the object that also carries
            // the item.
            recordPickUp();
            break;
        case 2:
            probe.playSound(ProbeSound::Key);
            item.Getmasterkey_2();
            recordPickUp();
            break;
        case 3:
            probe.playSound(ProbeSound::Key);
            item.GetMasterkey();
            recordPickUp();
            break;
        // The one case that skips recordPickUp, so an Itemdestroyer on a paper is not called from
        // here.
        case 4:
            probe.playSound(ProbeSound::Paper);
            item.GetPaper();
            break;
        case 5:
            probe.playSound(ProbeSound::Key);
            item.GetMasterkey_3();
            recordPickUp();
            break;
        case 6:
            probe.playSound(ProbeSound::PickUp);
            item.GetTeddy();
            recordPickUp();
            break;
        // An unknown ItemID grants nothing and plays no sound.
        default:
            break;
    }
}
}  // namespace

void ItemBranch::run(Interact& probe, engine::GameObject& target) {
    probe.setSlot(PromptSlot::Main, Texts::Pick);
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    if (!probe.IsTouching(probe.touchArea)) return;
    // The three checks are independent, not alternatives: an object with several of these
    // components runs each of them.
    if (auto* picture = target.getComponent<AnimationHandler>()) picture->Playanims();
    if (auto* phone = target.getComponent<Phonefall>()) {
        probe.playSound(ProbeSound::PickUp);
        phone->Destroythis();
    }
    if (auto* item = target.getComponent<Items>()) pickUp(probe, *item, target.getComponent<Itemdestroyer>());
}

}  // namespace game
