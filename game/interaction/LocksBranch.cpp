/*
 * Shows the unlock prompt and arms the locker without testing for a touch: it sets semigate and
 * isunlocking, and Lockerinteract checks both before it reacts.
 */
#include "game/interaction/LocksBranch.h"

#include "engine/core/GameObject.h"
#include "game/Texts.h"
#include "game/interaction/Interact.h"
#include "game/interaction/Lockerinteract.h"

namespace game {

void LocksBranch::run(Interact& probe, engine::GameObject& target) {
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    Interact::semigate = true;
    probe.setSlot(PromptSlot::Main, Texts::TryToUnlock);
    // A tagged object without this component still gets the prompt but arms no locker.
    if (auto* locker = target.getComponent<Lockerinteract>()) locker->isunlocking = true;
}

}  // namespace game
