/*
 * Moves the object forward and counts down its drift time once it is released.
 */
#include "game/ghosts/Moveforward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

NW_REGISTER(Moveforward) {
    type.field("speed", &Moveforward::speed);
    type.field("isnowfree", &Moveforward::isnowfree);
    type.field("times", &Moveforward::times);
}

void Moveforward::update() {
    const float dt = world().time().deltaTime;
    // The move uses the speed set in the frame before, so the release frame still stands still and
    // the frame in which the time runs out still moves at 6.
    transform().translate(transform().forward() * (speed * dt));
    if (isnowfree) {
        times -= dt;
        if (times > 0.f) {
            speed = 6.f;
        } else {
            times = 0.f;
            speed = 0.f;
        }
    } else {
        speed = 0.f;
    }
}

}  // namespace game
