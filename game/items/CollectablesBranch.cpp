/*
 * Shows the collect prompt for the disk under the look ray and collects it on a touch.
 */
#include "game/items/CollectablesBranch.h"

#include "engine/core/GameObject.h"
#include "game/Texts.h"
#include "game/Visibility.h"
#include "game/interaction/Interact.h"
#include "game/items/Collectables.h"

namespace game {

void CollectablesBranch::run(Interact& probe, engine::GameObject& target) {
    auto* disk = target.getComponent<game::Collectables>();
    if (!disk) return;
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    probe.setSlot(PromptSlot::Main, Texts::Collect);
    if (!probe.IsTouching(probe.touchArea)) return;
    probe.playSound(ProbeSound::PickUp);
    // This destroys the disk's object, so the steps after it use only the probe.
    disk->CollectObject();
    probe.invoke("InactiveCollect", 1.f);
    Visibility::set(probe.Collected, true);
}

}  // namespace game
