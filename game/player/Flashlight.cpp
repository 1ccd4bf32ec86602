/*
 * Keeps the torch object's visibility and ison in step: start forces both off, and Onflash flips
 * the flag, then applies it.
 */
#include "game/player/Flashlight.h"

#include "game/Visibility.h"

namespace game {

NW_REGISTER(Flashlight) {
    type.field("flsh", &Flashlight::flsh);
    type.field("ison", &Flashlight::ison);
    type.operation("Onflash", &Flashlight::Onflash);
}

void Flashlight::start() {
    Visibility::set(flsh, false);
    ison = false;
}

void Flashlight::Onflash() {
    ison = !ison;
    Visibility::set(flsh, ison);
}

}  // namespace game
