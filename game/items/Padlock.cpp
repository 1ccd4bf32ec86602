/*
 * Collects keypad text, compares it with the code and opens one gate. KeyPressed appends to
 * currentInput and calls ValidatePasscode at the set length. A match runs openGate, which changes
 * the gate count and story at once but leaves the open look and the removal of the close-up to two
 * delayed calls. Instance is shared by all padlocks; keypadTarget chooses between it and the lock
 * whose close-up is open.
 */
#include "game/items/Padlock.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/Counting.h"
#include "game/Visibility.h"
#include "game/ghosts/CrosserManager.h"
#include "game/interaction/Gatenum.h"
#include "game/interaction/Lockerinteract.h"
#include "game/state/StoryData.h"

namespace game {

namespace {
constexpr float kOpenAfterSeconds = 5.f;
constexpr float kRemoveAfterSeconds = 6.f;
constexpr int kOpenLook = 1;

// Length in UTF-16 code units, as the keypad counts: a four-byte UTF-8 sequence is two units.
int utf16Length(const std::string& text) {
    int units = 0;
    for (const char c : text) {
        // Plain char may be signed; a byte such as 0xF0 would then be negative and fail the
        // comparison below.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

/// What an accepted code does by the gate it opens.
struct GateRule {
    engine::ClassField<int>* counter;
    int story;  // -1: the story step stays
};

// The gate number is the table index: gate 2 raises Gate_3 and keeps the story step. A number
// outside 0 to 3 gives null, and openGate then skips both count and story.
const GateRule* gateRule(int gate) {
    static const GateRule rules[] = {
        {&Gatenum::Gate_1, 5},
        {&Gatenum::Gate_2, 6},
        {&Gatenum::Gate_3, -1},
        {&Gatenum::Gate_4, 7},
    };
    return gate >= 0 && gate < 4 ? &rules[gate] : nullptr;
}
}  // namespace

NW_REGISTER(Padlock) {
    type.field("paneltrans", &Padlock::paneltrans);
    type.field("gateopen", &Padlock::gateopen);
    type.field("correctPasscode", &Padlock::correctPasscode);
    type.field("maxInputLength", &Padlock::maxInputLength);
    type.field("currentInput", &Padlock::currentInput);
    type.field("audioSource", &Padlock::audioSource);
    type.field("displayText", &Padlock::displayText);
    type.field("lockerinteract", &Padlock::lockerinteract);
    type.field("numberofgate", &Padlock::numberofgate);
    type.operation("ValidatePasscode", &Padlock::ValidatePasscode);
    type.operation("ResetInput", &Padlock::ResetInput);
    type.operation("UpdateDisplay", &Padlock::UpdateDisplay);
    type.operation("UnlockDoorOrTriggerEvent", &Padlock::UnlockDoorOrTriggerEvent);
    type.operation("Deleteme", &Padlock::Deleteme);
}

void Padlock::awake() {
    // Several locks may share a scene (a gate and the lockers beside it): each stays, and the
    // close-up that is open decides which one the keypad types into.
    if (!Instance->get()) Instance = engine::Ref<Padlock>(this);
}

void Padlock::start() {
    Visibility::set(paneltrans, false);
}

Padlock* Padlock::keypadTarget(engine::World& world) {
    const Lockerinteract* open = Lockerinteract::trying ? Lockerinteract::tried->get() : nullptr;
    // A null here also covers trying being set while tried is empty, so those presses fall back to
    // Instance.
    if (!open) return Instance->get();
    for (Padlock* padlock : world.findAll<Padlock>())
        if (padlock->lockerinteract.get() == open) return padlock;
    return nullptr;
}

void Padlock::KeyPressed(const std::string& key) {
    // Input that lands exactly on the limit is compared and cleared, so this catches an overshoot:
    // after 4 of 5 characters a two-character key makes 6, no comparison runs, and the next press
    // is dropped with the rest.
    if (utf16Length(currentInput) >= maxInputLength) {
        engine::Log::write("Exceeded max input length. Try again.");
        ResetInput();
        return;
    }
    currentInput += key;
    UpdateDisplay();
    if (utf16Length(currentInput) == maxInputLength) ValidatePasscode();
}

void Padlock::ValidatePasscode() {
    if (currentInput == correctPasscode)
        openGate();
    else
        engine::Log::write("Incorrect passcode. Try again.");
    ResetInput();
}

void Padlock::openGate() {
    Visibility::set(paneltrans, true);
    // Both strings must stay equal to the operation names registered above. The gate shows open at
    // 5 seconds, and the close-up goes one second later.
    invoke("UnlockDoorOrTriggerEvent", kOpenAfterSeconds);
    invoke("Deleteme", kRemoveAfterSeconds);
    if (audioSource) audioSource->play();
    if (const GateRule* rule = gateRule(numberofgate)) {
        *rule->counter = Counting::raised(*rule->counter);
        if (rule->story >= 0) StoryData::Story = rule->story;
    }
    CrosserManager::nums = 0;
}

void Padlock::ResetInput() {
    currentInput.clear();
    UpdateDisplay();
}

void Padlock::UpdateDisplay() {
    if (displayText) displayText->text = currentInput;
}

void Padlock::UnlockDoorOrTriggerEvent() {
    // Clearing this also sends later presses back to Instance, through keypadTarget.
    Lockerinteract::trying = false;
    Visibility::showOnly(gateopen, kOpenLook);
}

void Padlock::Deleteme() {
    Visibility::set(paneltrans, false);
    if (lockerinteract) lockerinteract->Isunlock();
}

}  // namespace game
