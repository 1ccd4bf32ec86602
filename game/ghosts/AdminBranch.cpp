/*
 * Turns the name of the object being looked at into prompts, answer buttons and progress flags. A
 * matching name sets its flag on `AdminProfile`, then either shows a lone remark or goes through
 * `offerAnswers`, which puts up two answers and handles a touch on them in the same call. Other
 * names change nothing.
 */
#include "game/ghosts/AdminBranch.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Texts.h"
#include "game/ghosts/GhostSound.h"
#include "game/ghosts/Ghostneeds.h"
#include "game/ghosts/Toyghost.h"
#include "game/interaction/Interact.h"
#include "game/items/AdminProfile.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
// Two answers on the answer buttons; the first one hands the toy over when givesToy is set.
void offerAnswers(Interact& probe, engine::GameObject& target, const LocalizedText& first,
                  const LocalizedText& second, bool givesToy) {
    probe.showOnlyButtons(ActionButton::FirstAnswer, ActionButton::SecondAnswer);
    probe.showOnlySlots(PromptSlot::FirstAnswer, PromptSlot::SecondAnswer);
    probe.setSlot(PromptSlot::FirstAnswer, first);
    probe.setSlot(PromptSlot::SecondAnswer, second);
    GhostSound* voice = target.getComponent<GhostSound>();
    if (probe.IsTouching(probe.touchTalk1)) {
        if (voice) voice->ResponseTwo();
        // The gift does not depend on a voice, whereas the second answer does nothing without one.
        if (givesToy) {
            // `Giveit` records the gift and destroys the target, but destruction waits for the end
            // of the frame, so `voice` can still be used below.
            if (auto* needs = target.getComponent<Ghostneeds>()) needs->Giveit();
            Toyghost::_toyint = 1;
        }
    }
    if (probe.IsTouching(probe.touchTalk2) && voice) voice->ResponseOne();
}
}  // namespace

void AdminBranch::run(Interact& probe, engine::GameObject& target) {
    const std::string& name = target.name();
    if (name == "Ombrin") {
        AdminProfile::Ombrin = 1;
        // Exactly 1 under this key offers the toy; any other value shows only the remark and
        // leaves the buttons as they were.
        if (Store::getInt(probe.world(), Keys::Teds) == 1) {
            offerAnswers(probe, target, Texts::GiveStuffToy, Texts::GetOutOfMyWay, true);
        } else {
            probe.showOnlySlot(PromptSlot::Main);
            probe.setSlot(PromptSlot::Main, Texts::SheWantsHerToys);
        }
    }
    if (name == "Bigti") {
        probe.setSlot(PromptSlot::Main, Texts::TragicDeath);
        probe.showOnlySlot(PromptSlot::Main);
        AdminProfile::mgabigti = 1;
    }
    if (name == "Brennock") {
        AdminProfile::corvith = 1;
        // With `givesToy` false, touching the first answer plays a clip and hands nothing over.
        offerAnswers(probe, target, Texts::AreYouLonely, Texts::WantSomethingHelp, false);
    }
    if (name == "Eldermoss") {
        AdminProfile::Pemble = 1;
        offerAnswers(probe, target, Texts::AreYouLonely, Texts::WantSomethingHelp, false);
    }
}

}  // namespace game
