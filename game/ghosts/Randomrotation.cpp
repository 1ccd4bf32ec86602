/*
 * Spins the object's body once at start and, three seconds later, loads a scene chosen from the
 * stored stage. The delayed call names its target by string, which has to match the name Alivenow
 * is registered under.
 */
#include "game/ghosts/Randomrotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/state/Store.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(Randomrotation) {
    type.field("torqueStrength", &Randomrotation::torqueStrength);
    type.field("rb", &Randomrotation::rb);
    type.operation("ApplyRandomTorque", &Randomrotation::ApplyRandomTorque);
    type.operation("Alivenow", &Randomrotation::Alivenow);
}

void Randomrotation::start() {
    rb = gameObject().getComponent<engine::Rigidbody>();
    ApplyRandomTorque();
    // Being caught in the closing chase moves the story on before the reload.
    if (Store::stage(world()) == 8) StoryData::Story = 9;
    invoke("Alivenow", 3.f);
}

void Randomrotation::ApplyRandomTorque() {
    engine::Random& random = world().random();
    const float x = random.uniformFloat(-torqueStrength.x, torqueStrength.x);
    const float y = random.uniformFloat(-torqueStrength.y, torqueStrength.y);
    const float z = random.uniformFloat(-torqueStrength.z, torqueStrength.z);
    // The three draws are made even without a body, so the World's random sequence advances by the
    // same amount either way.
    if (rb) rb->addTorque({x, y, z}, engine::ForceMode::Force);
}

void Randomrotation::Alivenow() {
    // The stage is read again after the delay, not kept from start: if it is 9 by then scene 2
    // loads, if it is still 8 scene 3 does.
    const int scene = revivalScene(Store::stage(world()));
    if (scene >= 0) world().loadScene(scene);
}

int Randomrotation::revivalScene(int stage) {
    // Catches every stage up to 8, zero and negative ones included, before the single cases are
    // looked at.
    if (stage <= 8) return 3;
    switch (stage) {
        case 9:
            return 2;
        case 11:
            return 12;
        case 12:
            return 3;
        default:
            return -1;  // 10, and 13 and above
    }
}

}  // namespace game
