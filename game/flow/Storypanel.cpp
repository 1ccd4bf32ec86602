/*
 * Drives the story panel from the stored stage. `start` settles the night number and then shows a
 * narration, the night line or no panel; taps arrive in `Space`, which closes the panel or, in the
 * prologue, leaves the scene. `OpenStorypanel` queues the prologue's ending, where `Invoking` sets
 * `isshowing` and so lets the next tap load scene 2.
 */
#include "game/flow/Storypanel.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/Counting.h"
#include "game/Texts.h"
#include "game/Visibility.h"
#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"
#include "game/state/StoryData.h"

namespace game {

namespace {
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::Pernig, &Storypanel::pernights}};
    return keys;
}
constexpr int kPrologueNight = 12;
}  // namespace

NW_REGISTER(Storypanel) {
    type.field("text", &Storypanel::text);
    type.field("controltext", &Storypanel::controltext);
    type.field("isproluge", &Storypanel::isproluge);
    type.field("audioSource", &Storypanel::audioSource);
    type.field("clip", &Storypanel::clip);
    type.field("panelstory", &Storypanel::panelstory);
    type.field("isshowing", &Storypanel::isshowing);
    type.operation("Space", &Storypanel::Space);
    type.operation("OpenStorypanel", &Storypanel::OpenStorypanel);
    type.operation("Invokedelay", &Storypanel::Invokedelay);
    type.operation("Invoking", &Storypanel::Invoking);
    type.operation("Invokingfalse", &Storypanel::Invokingfalse);
}

void Storypanel::setText(engine::Label* label, const LocalizedText& localized,
                         const std::string& suffix) const {
    Texts::write(label, localized, Store::language(world()), suffix);
}

void Storypanel::start() {
    isshowing = false;
    heldKeys().load(world());
    // The load above must come first, because outside the prologue the new night is derived from
    // the stored one. The prologue ignores the stored value and pins the night at 12.
    pernights = isproluge ? kPrologueNight : Counting::raised(pernights);
    engine::Log::write(std::to_string(StoryData::Story) + "Story");
    setText(controltext.get(), Texts::TapToContinue);

    const int stage = Store::stage(world());
    if (stage < 0) return;  // the panel stays as the scene has it
    if (stage == 2 || stage == 3) {
        Visibility::set(panelstory, false);
        return;
    }
    Visibility::set(panelstory, true);
    // Stages 0, 1 and 9 have their own narration. The rest, 4 to 8 and 10 upwards, show the night:
    // at stage 5 with `pernights` 3, the suffix is "3".
    if (stage == 0)
        setText(text.get(), Texts::NarrationA);
    else if (stage == 1)
        setText(text.get(), Texts::NarrationB);
    else if (stage == 9)
        setText(text.get(), Texts::NarrationD);
    else
        setText(text.get(), Texts::NightPrefix, std::to_string(pernights));
}

void Storypanel::update() {
    heldKeys().save(world());
}

// Stages 2, 3 and below 0 ignore the tap. At stage 1 in the prologue a tap does nothing until
// `Invoking` has set `isshowing`, so the opening narration cannot be tapped away.
void Storypanel::Space() {
    const int stage = Store::stage(world());
    if (stage == 0 || stage >= 4) {
        Visibility::set(panelstory, false);
        return;
    }
    if (stage != 1) return;
    if (!isproluge)
        Visibility::set(panelstory, false);
    else if (isshowing)
        Invokingfalse();
}

void Storypanel::OpenStorypanel() {
    // The delays, not the order of these two calls, set the sequence: the sound leads the panel by
    // 7 seconds.
    invoke("Invoking", 37.f);
    invoke("Invokedelay", 30.f);
}

void Storypanel::Invokedelay() {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    source->clip = clip;
    source->play();
}

void Storypanel::Invoking() {
    setText(controltext.get(), Texts::TapToContinue);
    // At other stages the panel reopens with the text it already had, and `isshowing` stays
    // unchanged.
    if (Store::stage(world()) == 1) {
        isshowing = true;
        setText(text.get(), Texts::NarrationC);
    }
    Visibility::set(panelstory, true);
}

void Storypanel::Invokingfalse() {
    world().loadScene(2);
}

}  // namespace game
