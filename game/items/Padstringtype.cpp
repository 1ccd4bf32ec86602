/*
 * Pressed asks Padlock which lock the keypad feeds and types keyValue into it. With no lock to
 * take the press, the key still clicks.
 */
#include "game/items/Padstringtype.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/items/Padlock.h"

namespace game {

NW_REGISTER(Padstringtype) {
    type.field("keyValue", &Padstringtype::keyValue);
    type.field("click", &Padstringtype::click);
    type.operation("Pressed", &Padstringtype::Pressed);
}

void Padstringtype::Pressed() {
    if (Padlock* padlock = Padlock::keypadTarget(world())) padlock->KeyPressed(keyValue);
    if (click) click->play();
}

}  // namespace game
