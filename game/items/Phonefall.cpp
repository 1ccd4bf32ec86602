/*
 * Destroythis sets the shared Activephone signal to 1 and then destroys the object it sits on.
 */
#include "game/items/Phonefall.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/settings/Activephone.h"

namespace game {

NW_REGISTER(Phonefall) {
    type.operation("Destroythis", &Phonefall::Destroythis);
}

void Phonefall::Destroythis() {
    Activephone::signaltoint = 1;
    world().destroy(gameObject());
}

}  // namespace game
