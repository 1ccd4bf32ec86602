/*
 * Maps the stored stage to an index in Vids, once at start. With only three videos listed, stage
 * 12 asks for index 3, so all are hidden and none is shown.
 */
#include "game/flow/Cinematicmanager.h"

#include "game/Visibility.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Cinematicmanager) {
    type.field("Vids", &Cinematicmanager::Vids);
}

void Cinematicmanager::start() {
    switch (Store::stage(world())) {
        case 1:
            Visibility::showOnly(Vids, 0);
            break;
        case 9:
            Visibility::showOnly(Vids, 1);
            break;
        case 11:
            Visibility::showOnly(Vids, 2);
            break;
        case 12:
            Visibility::showOnly(Vids, 3);
            break;
        default:
            break;
    }
}

}  // namespace game
