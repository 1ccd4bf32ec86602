/*
 * Mirrors six class-wide counts to the store through one HeldKeys table. The Get methods change
 * only the fields; the store follows at the next update.
 */
#include "game/items/Inventory.h"

#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"

namespace game {

namespace {
// load and save share this table, so a new count needs one added pair. Names differ: "mstrkey"
// belongs to masterky_2 and "key" to masterkey.
const HeldKeys& heldKeys() {
    static const HeldKeys keys{
        {Keys::Crwbar, &Inventory::Crobar},      {Keys::mstrkey3, &Inventory::masterky_3},
        {Keys::mstrkey, &Inventory::masterky_2}, {Keys::key, &Inventory::masterkey},
        {Keys::Paper, &Inventory::Paperfound},   {Keys::Teds, &Inventory::Teddy}};
    return keys;
}
}  // namespace

NW_REGISTER(Inventory) {
    type.operation("GetCrobar", &Inventory::GetCrobar);
    type.operation("Getmasterkey2", &Inventory::Getmasterkey2);
    type.operation("Getmasterkey", &Inventory::Getmasterkey);
    type.operation("Getpaper", &Inventory::Getpaper);
}

void Inventory::start() {
    // Must come before the first save, or the initial zeros would replace the stored counts.
    heldKeys().load(world());
}

void Inventory::update() {
    heldKeys().save(world());
}

void Inventory::GetCrobar() {
    Crobar = 1;
}

void Inventory::Getmasterkey2() {
    masterky_2 = 1;
}

void Inventory::Getmasterkey() {
    masterkey = 1;
}

void Inventory::Getpaper() {
    Paperfound = 1;
}

}  // namespace game
