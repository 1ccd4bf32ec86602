#pragma once
// A keypad padlock on a gate: it collects the keys typed on its keypad, compares them with its
// code once enough are typed, and on the right code opens its gate for good and moves the story.

#include <string>
#include <vector>

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
class Label;
class World;
}  // namespace engine

namespace game {

class Lockerinteract;

/// The padlock of one gate or locker; one padlock at a time takes the keypad's presses.
class Padlock : public engine::Component {
    NW_COMPONENT(Padlock)
  public:
    /// The first live padlock: it takes the presses made outside any lock's close-up. Reads as
    /// empty once that padlock is gone.
    static inline engine::ClassField<engine::Ref<Padlock>> Instance{};

    /// The padlock a keypad press goes to: while a lock's close-up is on, the padlock of that
    /// lock (none when it has no padlock); otherwise Instance.
    static Padlock* keypadTarget(engine::World& world);

    /// Shown from the moment the code is accepted until the lock is removed.
    engine::ObjectRef paneltrans;
    /// The gate's looks: element 1 is the open state, the others the closed state.
    std::vector<engine::ObjectRef> gateopen;
    /// The code that opens this lock.
    std::string correctPasscode = "27365";
    /// The number of characters at which the input is compared with the code.
    int maxInputLength = 5;
    /// What was typed so far.
    std::string currentInput;
    /// Played when the code is accepted.
    engine::Ref<engine::AudioSource> audioSource;
    /// Shows what was typed; optional.
    engine::Ref<engine::Label> displayText;
    /// The close-up of this lock, removed after the code was accepted.
    engine::Ref<Lockerinteract> lockerinteract;
    /// Which gate this padlock opens: 0 to 3.
    int numberofgate = 0;

    /// Registers as Instance when no padlock is live yet.
    void awake() override;
    /// Hides the accepted panel.
    void start() override;
    /// Adds a key's text; compares once the input reaches maxInputLength.
    void KeyPressed(const std::string& key);
    /// Compares the input with the code, applies the result and clears the input.
    void ValidatePasscode();
    /// Clears the input and its display.
    void ResetInput();
    /// Shows the input on the display, when there is one.
    void UpdateDisplay();
    /// Leaves the keypad view and shows the gate open (5 seconds after the right code).
    void UnlockDoorOrTriggerEvent();
    /// Hides the accepted panel and removes the close-up (6 seconds after the right code).
    void Deleteme();

  private:
    void openGate();
};

}  // namespace game
