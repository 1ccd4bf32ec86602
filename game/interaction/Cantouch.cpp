/*
 * Opens a barrier when the number of the item in hand fits its AllowID: the matching clip plays,
 * then the owned count of that item decides which Element is shown and whether the collider stays
 * on.
 */
#include "game/interaction/Cantouch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "game/Visibility.h"
#include "game/items/DisplayInventory.h"
#include "game/items/Inventory.h"

namespace game {

NW_REGISTER(Cantouch) {
    type.field("Element", &Cantouch::Element);
    type.field("AllowID", &Cantouch::AllowID);
    type.field("audioClips", &Cantouch::audioClips);
    type.operation("Open", &Cantouch::Open);
}

void Cantouch::start() {
    colliders = gameObject().getComponent<engine::BoxCollider>();
    audioSource = gameObject().getComponent<engine::AudioSource>();
}

void Cantouch::Open() {
    // The pairs of held item and AllowID are all different, so at most one of the four tests below
    // passes; any other pairing does nothing.
    const int held = DisplayInventory::whatItem;
    if (held == 1 && AllowID == 0) {
        playClip(0);
        applyOwnedCount(Inventory::masterkey);
    }
    if (held == 2 && AllowID == 1) {
        playClip(1);
        applyOwnedCount(Inventory::Crobar);
    }
    if (held == 3 && AllowID == 2) {
        engine::Log::write("Okay");
        playClip(0);
        applyOwnedCount(Inventory::masterky_2);
    }
    if (held == 4 && AllowID == 5) {
        playClip(0);
        applyOwnedCount(Inventory::masterky_3);
    }
}

void Cantouch::playClip(size_t index) {
    // A missing source, a short clip list or an empty entry costs only the sound, and the opening
    // goes on.
    if (audioSource && index < audioClips.size() && audioClips[index])
        audioSource->playOneShot(audioClips[index]);
}

void Cantouch::applyOwnedCount(int count) {
    // Only a count of exactly 1 opens: it selects index 1 and turns the collider off, while 0 or 2
    // selects index 0 and turns it on.
    const bool opened = count == 1;
    Visibility::showOnly(Element, opened ? 1 : 0);
    if (colliders) colliders->setEnabled(!opened);
}

}  // namespace game
