/*
 * Shows the prompt for a light switch under the look ray and flips the switch on a touch.
 */
#include "game/interaction/SwitchBranch.h"

#include "engine/core/GameObject.h"
#include "game/Texts.h"
#include "game/interaction/Interact.h"
#include "game/interaction/Switch.h"

namespace game {

void SwitchBranch::run(Interact& probe, engine::GameObject& target) {
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    auto* lightSwitch = target.getComponent<game::Switch>();
    if (!lightSwitch) return;
    // The text names the action, so a lit switch offers TurnOff. It is chosen before the touch,
    // and a flip shows in the text on the next run.
    probe.setSlot(PromptSlot::Main, lightSwitch->isLight ? Texts::TurnOff : Texts::TurnOn);
    if (probe.IsTouching(probe.touchArea)) lightSwitch->IsofforOn();
}

}  // namespace game
