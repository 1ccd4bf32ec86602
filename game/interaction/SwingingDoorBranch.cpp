/*
 * Sets the prompt and buttons for a swinging door under the look ray and handles the open/close
 * touch. One of three prompt helpers is chosen by the door's Piecking component: missing, enabled
 * or disabled. The prompt is written before the touch is read, so a door toggled here gets its new
 * wording on the next run. A toggle changes only the wanted state; the turning itself is left to
 * Opensystem.
 */
#include "game/interaction/SwingingDoorBranch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Texts.h"
#include "game/flow/Awakeningtrigger.h"
#include "game/interaction/Interact.h"
#include "game/interaction/Opensystem.h"
#include "game/interaction/Piecking.h"

namespace game {

namespace {
// A door without a peek: "Close" while open, else "Open door" with the open/close button.
void promptPlainDoor(Interact& probe, const Opensystem& door) {
    if (door.isopen) {
        probe.setSlot(PromptSlot::Main, Texts::Close);
    } else {
        probe.setSlot(PromptSlot::Main, Texts::OpenDoor);
        probe.showOnlyButton(ActionButton::OpenClose);
    }
}

// A door that can be peeked through: the peek is offered while it is shut, except at stage 3.
void promptPeekDoor(Interact& probe, const Opensystem& door, Piecking& peek) {
    if (door.isopen) {
        probe.showOnlyButton(ActionButton::OpenClose);
        probe.showOnlySlot(PromptSlot::OpenCloseText);
        probe.setSlot(PromptSlot::Main, Texts::Close);
        // Piecking::update tests this flag before renewing it from its own view ray. Clearing it
        // on each run therefore holds the peek back while the door is open, even though that ray
        // still hits the door.
        peek.iscontrolable = false;
    } else if (probe.stage() == 3) {
        probe.showOnlySlot(PromptSlot::Main);
        probe.setSlot(PromptSlot::Main, Texts::SeeItThroughCctvFirst);
        probe.showOnlyButtons(ActionButton::OpenClose, ActionButton::Peek);
    } else {
        probe.showOnlySlots(PromptSlot::OpenCloseText, PromptSlot::PeekText);
        probe.setSlot(PromptSlot::OpenCloseText, Texts::PeekDoorOpen);
        probe.setSlot(PromptSlot::PeekText, Texts::PeekDoorPeep);
        peek.iscontrolable = true;
        probe.showOnlyButtons(ActionButton::OpenClose, ActionButton::Peek);
    }
}

// A door whose peek is switched off: the open/close slot and button only.
void promptDoorWithPeekOff(Interact& probe, const Opensystem& door) {
    if (door.isopen) {
        probe.showOnlyButton(ActionButton::OpenClose);
        probe.showOnlySlot(PromptSlot::OpenCloseText);
        probe.setSlot(PromptSlot::Main, Texts::Close);
    } else {
        probe.setSlot(PromptSlot::Main, Texts::OpenDoor);
        probe.showOnlySlot(PromptSlot::OpenCloseText);
        probe.showOnlyButton(ActionButton::OpenClose);
    }
}
}  // namespace

// An object without an Opensystem is left alone: its prompt is not changed and no touch is read.
void SwingingDoorBranch::run(Interact& probe, engine::GameObject& target) {
    auto* door = target.getComponent<Opensystem>();
    if (!door) return;
    auto* peek = target.getComponent<Piecking>();
    if (!peek)
        promptPlainDoor(probe, *door);
    else if (peek->enabled())
        promptPeekDoor(probe, *door, *peek);
    else
        promptDoorWithPeekOff(probe, *door);
    // This touch serves all three kinds of door. The peek touch is not handled here, since
    // Piecking::update reads it through its own rectangle.
    if (!probe.IsTouching(probe.touchArea1)) return;
    // Stage 3 keeps the door as it is: isopen does not change and no sound plays.
    if (probe.stage() == 3) {
        engine::Log::write("Can't open");
    } else {
        door->isopen = !door->isopen;
        door->Playaudio();
    }
    auto* awakening = target.getComponent<Awakeningtrigger>();
    // Reached only after a touch, and at stage 4 the door has already been toggled by then. The
    // scene starts whether that touch opened or closed the door.
    if (awakening && probe.stage() == 4) {
        awakening->isGoingscenematic = true;
        awakening->Goingplay();
    }
}

}  // namespace game
