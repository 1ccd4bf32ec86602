/*
 * Keeps the story step and the store in agreement: the first creation step loads the step through
 * one table that ties the stored key to the static field, start turns certain steps into diary and
 * update unlocks, and each update saves through the same table, so a raise by EventCount is stored
 * by the next update.
 */
#include "game/state/StoryData.h"

#include "game/Counting.h"
#include "game/items/Noteadd.h"
#include "game/settings/Datamanager.h"
#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"

namespace game {

namespace {
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::Progressing, &StoryData::Story}};
    return keys;
}
}  // namespace

NW_REGISTER(StoryData) {
    type.operation("Savedata", &StoryData::Savedata);
    type.operation("EventCount", &StoryData::EventCount);
}

void StoryData::awake() {
    heldKeys().load(world());
}

// A step without a case, such as 7, leaves both fields untouched.
void StoryData::start() {
    switch (Story) {
        case 4:
            Noteadd::Addnotes = 1;
            break;
        case 5:
            Datamanager::newapk = 1;
            Noteadd::Addnotes = 2;
            break;
        case 6:
            Noteadd::Addnotes = 3;
            break;
        case 8:
            Noteadd::Addnotes = 4;
            break;
        default:
            break;
    }
}

void StoryData::update() {
    Savedata();
}

void StoryData::Savedata() {
    heldKeys().save(world());
}

void StoryData::EventCount() {
    Story = Counting::raised(Story);
}

}  // namespace game
