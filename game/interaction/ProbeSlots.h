#pragma once
// The fixed roles of the look probe's prompt slots, action buttons and sounds.

namespace game {

/// Indices into `interactimage` of Interact.
enum class PromptSlot : int {
    SceneDoor = 0,      ///< shown with the scene-door prompt
    OpenCloseText = 1,  ///< label of the open/close button of swinging doors
    PeekText = 2,       ///< label of the peek button
    Main = 3,           ///< the main prompt or remark, used by nearly every tag
    FirstAnswer = 4,    ///< the first answer offered to a ghost
    SecondAnswer = 5,   ///< the second answer offered to a ghost
};

/// Indices into `interactivebutton` of Interact; each acts through its own screen rectangle.
enum class ActionButton : int {
    Main = 0,          ///< `touchArea`: the main action of nearly every tag
    OpenClose = 1,     ///< `touchArea1`: open or close a swinging door
    Peek = 2,          ///< the peek rectangle of Piecking
    FirstAnswer = 3,   ///< `touchTalk1`
    SecondAnswer = 4,  ///< `touchTalk2`
};

/// Indices into `sounds` of Interact.
enum class ProbeSound : int {
    PickUp = 0,
    Key = 1,
    Paper = 2,
    Drawer = 3,
};

}  // namespace game
