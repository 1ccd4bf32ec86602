/*
 * Shows a remark with the main button for the ghost being looked at and maps two keys to its voice
 * clips.
 */
#include "game/ghosts/GhostBranch.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/Texts.h"
#include "game/ghosts/GhostSound.h"
#include "game/interaction/Interact.h"

namespace game {

void GhostBranch::run(Interact& probe, engine::GameObject& target) {
    probe.showOnlySlot(PromptSlot::Main);
    probe.showOnlyButton(ActionButton::Main);
    probe.setSlot(PromptSlot::Main, Texts::SheWantsHerToysSpaced);
    GhostSound* voice = target.getComponent<GhostSound>();
    const engine::Input* input = probe.world().system<engine::Input>();
    // The prompt is already up here, so a ghost without a voice still shows its remark.
    if (!voice || !input) return;
    if (input->keyDown("q")) voice->ResponseTwo();
    if (input->keyDown("r")) voice->ResponseOne();
}

}  // namespace game
