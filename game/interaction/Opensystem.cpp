/*
 * Turns an object between an open and a closed rotation, both built once in start. Whenever no
 * transition runs, update starts one towards the rotation isopen asks for, so a change in
 * mid-swing waits for that swing to end. A stored stage of 3 keeps setting isopen back to false.
 */
#include "game/interaction/Opensystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routines.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Opensystem) {
    type.field("degree", &Opensystem::degree);
    type.field("closedegree", &Opensystem::closedegree);
    type.field("xd", &Opensystem::xd);
    type.field("yd", &Opensystem::yd);
    type.field("zd", &Opensystem::zd);
    type.field("iszOry", &Opensystem::iszOry);
    type.field("isopen", &Opensystem::isopen);
    type.field("lerpTime", &Opensystem::lerpTime);
    type.operation("Playaudio", &Opensystem::Playaudio);
}

namespace {
/// The normalised linear blend of two rotations, along the shorter way round.
engine::Quat blend(engine::Quat from, engine::Quat to, float t) {
    // A quaternion and its negative are the same rotation. A negative dot product, say -0.9, means
    // the blend would take the long way, and flipping one sign makes it 0.9.
    if (glm::dot(from, to) < 0.f) to = -to;
    // The weighted sum falls below unit length between the ends, about 0.71 halfway when the dot
    // product is 0, so it must be scaled back to be a rotation.
    return glm::normalize(from * (1.f - t) + to * t);
}
}  // namespace

void Opensystem::start() {
    clack = gameObject().getComponent<engine::AudioSource>();
    // Chooses the angle that swings: true varies z and leaves zd unused, false varies y and leaves
    // yd unused.
    if (iszOry) {
        openRotation = engine::eulerToQuat({xd, yd, degree});
        closeRotation = engine::eulerToQuat({xd, yd, closedegree});
    } else {
        openRotation = engine::eulerToQuat({xd, degree, zd});
        closeRotation = engine::eulerToQuat({xd, closedegree, zd});
    }
}

void Opensystem::update() {
    if (!isTransitioning)
        transition_ = startRoutine(TransitionToState(isopen ? openRotation : closeRotation));
    // Follows the start above, so it steers the next transition, not one just started.
    if (Store::stage(world()) == 3) isopen = false;
}

void Opensystem::Playaudio() {
    if (clack) clack->play();
}

void Opensystem::onEnable() {
    if (!world().routines().running(transition_)) isTransitioning = false;
}

engine::Routine Opensystem::TransitionToState(engine::Quat targetRotation) {
    isTransitioning = true;
    const engine::Quat startRotation = transform().rotation();
    currentLerpTime = 0.f;
    // A lerpTime of 0 skips the loop, and the target is set at once.
    while (currentLerpTime < lerpTime) {
        currentLerpTime += world().time().deltaTime;
        transform().setRotation(
            blend(startRotation, targetRotation, std::clamp(currentLerpTime / lerpTime, 0.f, 1.f)));
        co_await engine::nextFrame();
    }
    transform().setRotation(targetRotation);
    isTransitioning = false;
}

}  // namespace game
