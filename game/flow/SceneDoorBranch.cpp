/*
 * Handles a scene door in two stages. While the door is merely looked at, its data goes to the
 * probe's prompt and to the `SceneOperator` statics; the destination is committed only when the
 * touch area is pressed. Those statics outlive the scene and later steer the transition sound and
 * the spawn point.
 */
#include "game/flow/SceneDoorBranch.h"

#include "engine/core/GameObject.h"
#include "game/Texts.h"
#include "game/flow/SceneOperator.h"
#include "game/flow/Scenetransition.h"
#include "game/interaction/Interact.h"
#include "game/settings/Activephone.h"
#include "game/state/StoryData.h"

namespace game {

namespace {
// Leaves through the door by its destination code; 3 also passes the phone door, 7 ends the story.
void leaveThrough(Interact& probe, engine::GameObject& target) {
    // `Whatscene` is set before the transition starts because the transition's closing step loads
    // from it. A code outside 0 to 7 changes nothing and plays no transition.
    switch (probe.sceneselect) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 6:
            SceneOperator::Whatscene = probe.sceneselect;
            probe.playTransition();
            break;
        case 3:
            SceneOperator::Whatscene = 3;
            probe.playTransition();
            if (auto* phoneDoor = target.getComponent<Activephone>()) phoneDoor->Entry();
            break;
        case 7:
            StoryData::Story = 12;
            SceneOperator::Whatscene = 7;
            probe.playTransition();
            break;
        default:
            break;
    }
}
}  // namespace

void SceneDoorBranch::run(Interact& probe, engine::GameObject& target) {
    auto* door = target.getComponent<Scenetransition>();
    if (!door) return;
    probe.sceneselect = door->values;
    probe.showOnlySlot(PromptSlot::SceneDoor);
    probe.showOnlyButton(ActionButton::Main);
    probe.setSlot(PromptSlot::Main, Texts::Go);
    // Both values follow the door looked at last, touched or not. With `ExitandOut` true, `post`
    // becomes 1 and the next scene can place the player at `port2`.
    SceneOperator::isLadder = door->clipsound;
    SceneOperator::post = door->ExitandOut ? 1 : 0;
    if (probe.IsTouching(probe.touchArea)) leaveThrough(probe, target);
}

}  // namespace game
