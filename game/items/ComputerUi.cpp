#include "game/items/ComputerUi.h"

#include "engine/core/TypeRegistry.h"
#include "game/Visibility.h"
#include "game/items/DisplayInventory.h"
#include "game/settings/Ingamesettingcontrol.h"

namespace game {

NW_REGISTER(ComputerUi) {
    type.field("inventory", &ComputerUi::inventory);
    type.field("datasettings", &ComputerUi::datasettings);
    type.field("mainpanel", &ComputerUi::mainpanel);
    type.field("notconnected", &ComputerUi::notconnected);
    type.field("isincctv", &ComputerUi::isincctv);
    type.operation("Monitor", &ComputerUi::Monitor);
}

void ComputerUi::Monitor() {
    if (inventory) inventory->setEnabled(false);
    if (datasettings) datasettings->setEnabled(false);
    Visibility::set(mainpanel, true);
    notconnected = true;
    isincctv = true;
}

}  // namespace game
