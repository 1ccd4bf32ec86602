/*
 * Prompts for the drawer under the look ray and flips its isOpen on a touch, leaving the movement
 * itself to Drawer::update.
 */
#include "game/interaction/DrawerBranch.h"

#include "engine/core/GameObject.h"
#include "game/Texts.h"
#include "game/interaction/Drawer.h"
#include "game/interaction/Interact.h"

namespace game {

void DrawerBranch::run(Interact& probe, engine::GameObject& target) {
    auto* drawer = target.getComponent<game::Drawer>();
    if (!drawer) return;
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    probe.setSlot(PromptSlot::Main, Texts::Open);
    probe.setSlot(PromptSlot::Main, drawer->isOpen ? Texts::Close : Texts::Open);
    if (!probe.IsTouching(probe.touchArea)) return;
    probe.playSound(ProbeSound::Drawer);
    // The prompt was written before this flip, so its wording changes the next time the branch
    // runs.
    drawer->isOpen = !drawer->isOpen;
}

}  // namespace game
