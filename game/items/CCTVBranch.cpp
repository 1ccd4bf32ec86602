#include "game/items/CCTVBranch.h"

#include "engine/core/GameObject.h"
#include "game/Texts.h"
#include "game/interaction/Interact.h"
#include "game/items/CCTVcontrol.h"
#include "game/items/PutCCTV.h"

namespace game {

namespace {
// An X mark: it offers the installation only while a camera is in hand.
void markBranch(Interact& probe, PutCCTV& mark) {
    if (CCTVcontrol::Addcctv == 0) probe.setSlot(PromptSlot::Main, Texts::NoCctvInHands);
    if (CCTVcontrol::Addcctv != 1) return;
    probe.setSlot(PromptSlot::Main, Texts::InstallCctv);
    if (!probe.IsTouching(probe.touchArea)) return;
    mark.CCTVonXmark();
    CCTVcontrol::Addcctv = 0;
}

// The camera supply: a touch puts one camera in hand, and the reminder shows at once.
void supplyBranch(Interact& probe) {
    if (CCTVcontrol::Addcctv == 0) {
        probe.setSlot(PromptSlot::Main, Texts::PickUpCctv);
        if (probe.IsTouching(probe.touchArea)) CCTVcontrol::Addcctv = 1;
    }
    if (CCTVcontrol::Addcctv == 1) probe.setSlot(PromptSlot::Main, Texts::SetUpThisOneFirst);
}
}  // namespace

void CCTVBranch::run(Interact& probe, engine::GameObject& target) {
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    if (auto* mark = target.getComponent<PutCCTV>())
        markBranch(probe, *mark);
    else
        supplyBranch(probe);
}

}  // namespace game
