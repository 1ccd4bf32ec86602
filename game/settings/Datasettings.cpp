#include "game/settings/Datasettings.h"

#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"

namespace game {

namespace {
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::Lang, &Datasettings::Language},
                               {Keys::Graph, &Datasettings::graphicsindex}};
    return keys;
}
}  // namespace

NW_REGISTER(Datasettings) {}

void Datasettings::start() {
    heldKeys().load(world());
}

void Datasettings::update() {
    heldKeys().save(world());
}

}  // namespace game
