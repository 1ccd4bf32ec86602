/*
 * Prompts for an inspectable object under the look ray and, on a touch, runs its remark and then
 * its Percount, if it has one. The bed is the exception: its prompt follows the stage, and only
 * stage 2 lets a touch through to the remark.
 */
#include "game/interaction/TalkativeBranch.h"

#include "engine/core/GameObject.h"
#include "game/Texts.h"
#include "game/interaction/Interact.h"
#include "game/interaction/Percount.h"
#include "game/interaction/TalkativeInter.h"

namespace game {

namespace {
// The bed's prompt by stage: set up the cameras first, go to sleep, or no more sleep.
void promptForBed(Interact& probe, int stage) {
    // Below stage 1 no case matches, and the slot keeps the text it had.
    if (stage == 1)
        probe.setSlot(PromptSlot::Main, Texts::SetUpCctvBeforeSleep);
    else if (stage == 2 || stage == 3)
        probe.setSlot(PromptSlot::Main, Texts::GoToSleep);
    else if (stage >= 4)
        probe.setSlot(PromptSlot::Main, Texts::CantSleepPrompt);
}
}  // namespace

void TalkativeBranch::run(Interact& probe, engine::GameObject& target) {
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    TalkativeInter* talk = target.getComponent<TalkativeInter>();
    if (!talk) {
        probe.setSlot(PromptSlot::Main, Texts::NothingSpecial);
        return;
    }
    const bool isBed = talk->ID == "Bed";
    if (isBed)
        promptForBed(probe, probe.stage());
    else
        probe.setSlot(PromptSlot::Main, Texts::Inspect);
    if (!probe.IsTouching(probe.touchArea)) return;
    const int stage = probe.stage();
    if (isBed && (stage == 1 || stage == 3)) {
        // Replaces the prompt written earlier in this run; the next run puts the stage's own
        // prompt back.
        probe.setSlot(PromptSlot::Main, Texts::NotNow);
        return;
    }
    // Stages 1 and 3 have returned above, so this ends the remaining ones, such as 4, without a
    // message. The bed's delayed story step is thus started from here at stage 2 only.
    if (isBed && stage != 2) return;
    talk->Interactthat();
    if (auto* counted = target.getComponent<Percount>()) counted->Interact();
}

}  // namespace game
