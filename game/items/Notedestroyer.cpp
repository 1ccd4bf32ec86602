#include "game/items/Notedestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/items/Inventory.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
constexpr int kPapers = 5;
}

NW_REGISTER(Notedestroyer) {
    type.field("IDnotes", &Notedestroyer::IDnotes);
}

void Notedestroyer::start() {
    // Papers are counted, not recorded one by one: paper n is gone once n papers were found,
    // whichever paper objects were really picked up.
    if (IDnotes < 1 || IDnotes > kPapers) return;
    const int found = Store::getInt(world(), Keys::Paper);
    if (found == IDnotes) Inventory::Paperfound = IDnotes;
    if (found >= IDnotes) world().destroy(gameObject());
}

}  // namespace game
