/*
 * Sets the looks of four gates once, from their counters in the store. A counter that changes
 * later does not alter a gate's look until start runs again.
 */
#include "game/interaction/Gatemanager.h"

#include "engine/core/TypeRegistry.h"
#include "game/Visibility.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Gatemanager) {
    type.field("Doors1", &Gatemanager::Doors1);
    type.field("Doors2", &Gatemanager::Doors2);
    type.field("Doors3", &Gatemanager::Doors3);
    type.field("Doors4", &Gatemanager::Doors4);
    type.field("padlock1", &Gatemanager::padlock1);
    type.field("padlock2", &Gatemanager::padlock2);
}

void Gatemanager::start() {
    Visibility::set(padlock1, false);
    Visibility::set(padlock2, false);
    showGate(Doors1, Keys::Gate1);
    showGate(Doors2, Keys::Gate2);
    showGate(Doors3, Keys::Gate3);
    showGate(Doors4, Keys::Gate4);
}

void Gatemanager::showGate(const std::vector<engine::ObjectRef>& looks, const char* key) {
    // A counter of 0 shows entries 0 and 2 together; 1 and 3 alike show entry 1 alone.
    if (Store::getInt(world(), key) != 0)
        Visibility::showOnly(looks, 1);
    else
        Visibility::showOnly(looks, 0, 2);
}

}  // namespace game
