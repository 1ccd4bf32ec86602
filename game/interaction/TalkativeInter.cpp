/*
 * Opens a panel with the remark that belongs to the object's ID and closes it through a delayed
 * call. Interactthat chooses the text, the sound and the delay; for the bed it also schedules
 * AddStory, so the story step rises only after the remark has been up for 9 seconds.
 */
#include "game/interaction/TalkativeInter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/Counting.h"
#include "game/Texts.h"
#include "game/Visibility.h"
#include "game/state/Store.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(TalkativeInter) {
    type.field("ID", &TalkativeInter::ID);
    type.field("panelinspect", &TalkativeInter::panelinspect);
    type.field("text", &TalkativeInter::text);
    type.operation("Interactthat", &TalkativeInter::Interactthat);
    type.operation("Closepanel", &TalkativeInter::Closepanel);
    type.operation("AddStory", &TalkativeInter::AddStory);
}

void TalkativeInter::start() {
    Visibility::set(panelinspect, false);
    audioSource = gameObject().getComponent<engine::AudioSource>();
}

void TalkativeInter::Interactthat() {
    Visibility::set(panelinspect, true);
    // The comparisons are exact and case-sensitive, and ID does not change in between, so at most
    // one of these blocks runs.
    if (ID == "Door") {
        writeRemark(Texts::RemarkDoor);
        invoke("Closepanel", 9.f);
        playSound();
    }
    if (ID == "Bed") {
        const int stage = Store::stage(world());
        // The stage only selects the text. At a stage other than 2 or 3 the label keeps its old
        // words, while the sound and the delayed calls still follow.
        if (stage == 2) writeRemark(Texts::RemarkBedTime);
        if (stage == 3) writeRemark(Texts::RemarkCantSleep);
        // With taps at 0 and 5 seconds, the second finds AddStory still pending and adds none, so
        // the story rises once, at 9 seconds.
        invoke("Closepanel", 9.f);
        // One night's sleep raises the story once: a second tap while the first is pending
        // would skip the next stage.
        if (!isInvoking("AddStory")) invoke("AddStory", 9.f);
        playSound();
    }
    if (ID == "Eat") {
        writeRemark(Texts::RemarkEat);
        invoke("Closepanel", 12.f);
        playSound();
    }
    if (ID == "Selvine") {
        writeRemark(Texts::RemarkSelvine);
        invoke("Closepanel", 1.f);
    }
    if (ID == "Vorrantfam") {
        writeRemark(Texts::RemarkVorrantfam);
        invoke("Closepanel", 1.f);
    }
    if (ID == "Vorrant") {
        writeRemark(Texts::RemarkVorrant);
        invoke("Closepanel", 1.f);
    }
}

void TalkativeInter::Closepanel() {
    Visibility::set(panelinspect, false);
}

// Scheduled through its name as text, so a rename has to cover the strings in Interactthat and the
// registration too.
void TalkativeInter::AddStory() {
    // Percountmanager and CCTVcontrol raise this same shared value. The step is added to whatever
    // it holds when the delay ends, not to the stage seen at the tap.
    StoryData::Story = Counting::raised(StoryData::Story);
}

void TalkativeInter::writeRemark(const LocalizedText& remark) {
    // The language is read at each write, so a change of language shows from the next remark on.
    Texts::write(text.get(), remark, Store::language(world()));
}

void TalkativeInter::playSound() {
    if (audioSource) audioSource->play();
}

}  // namespace game
