/*
 * Sets the button once from the shared disk count; a count that changes after start is not picked
 * up until this runs again.
 */
#include "game/flow/Extrasmanager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/settings/Datamanager.h"

namespace game {

NW_REGISTER(Extrasmanager) {
    type.field("imagelock", &Extrasmanager::imagelock);
    type.field("isAvailablebutton", &Extrasmanager::isAvailablebutton);
}

void Extrasmanager::start() {
    if (engine::Button* button = isAvailablebutton.get())
        button->interactable = Datamanager::collecteddisk <= 50;
}

}  // namespace game
