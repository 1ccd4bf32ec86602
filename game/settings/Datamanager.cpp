/*
 * Ties five shared fields to their store keys through one table used for both loading and saving.
 */
#include "game/settings/Datamanager.h"

#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"

namespace game {

namespace {
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::Disk, &Datamanager::collecteddisk},
                               {Keys::Updt, &Datamanager::Done},
                               {Keys::APK, &Datamanager::newapk},
                               {Keys::SourceUpdate, &Datamanager::newupdates},
                               {Keys::Noup, &Datamanager::Noupdate}};
    return keys;
}
}  // namespace

NW_REGISTER(Datamanager) {}

void Datamanager::awake() {
    // Has to come before the first update, whose save would otherwise put the fields' current
    // values over the stored ones.
    heldKeys().load(world());
}

void Datamanager::update() {
    heldKeys().save(world());
}

}  // namespace game
