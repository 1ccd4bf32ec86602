/*
 * Answers the look ray on the house door. It first clears the probe down to the main prompt and
 * button, then picks the text by stage, and from stage 4 on a touch starts the way out.
 */
#include "game/flow/HouseDoorBranch.h"

#include "game/Texts.h"
#include "game/flow/SceneOperator.h"
#include "game/interaction/Interact.h"

namespace game {

void HouseDoorBranch::run(Interact& probe, engine::GameObject&) {
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    const int stage = probe.stage();
    if (stage == 0 || stage == 1)
        probe.setSlot(PromptSlot::Main, Texts::LateNight);
    else if (stage == 2)
        probe.setSlot(PromptSlot::Main, Texts::RiskyToGoOut);
    else if (stage == 3)
        probe.setSlot(PromptSlot::Main, Texts::NotThisTime);
    else if (stage >= 4)
        probe.setSlot(PromptSlot::Main, Texts::GoToHospital);
    if (probe.stage() >= 4 && probe.IsTouching(probe.touchArea)) {
        // The target is stored before the transition starts, so it is already in place.
        SceneOperator::Whatscene = 1;
        probe.playTransition();
    }
}

}  // namespace game
