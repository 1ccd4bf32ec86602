/*
 * Shows the computer's prompt and opens its screen on a touch; the computer's own two flags pick
 * the prompt text and the button.
 */
#include "game/items/ComputerBranch.h"

#include "engine/core/GameObject.h"
#include "game/Texts.h"
#include "game/interaction/Interact.h"
#include "game/items/ComputerUi.h"

namespace game {

void ComputerBranch::run(Interact& probe, engine::GameObject& target) {
    auto* computer = target.getComponent<ComputerUi>();
    if (!computer) return;
    probe.showOnlySlot(PromptSlot::Main);
    if (computer->notconnected)
        probe.hideAllButtons();
    else
        probe.showOnlyButton(ActionButton::Main);
    // Close clears isincctv at once but notconnected a second later, so the text returns before
    // the button.
    probe.setSlot(PromptSlot::Main, computer->isincctv ? Texts::Empty : Texts::InteractComputer);
    if (probe.IsTouching(probe.touchArea)) computer->Monitor();
}

}  // namespace game
