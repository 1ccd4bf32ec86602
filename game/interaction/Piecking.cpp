/*
 * Lets the player look through a door by touch. Each update first acts on the availability worked
 * out earlier, then casts the camera's view ray to renew it. A touch inside touchArea1 while
 * available calls Onetime, which flips the peek, draws the ghost and swaps the normal objects for
 * the door view.
 */
#include "game/interaction/Piecking.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Visibility.h"
#include "game/interaction/BeganTouch.h"

namespace game {

NW_REGISTER(Piecking) {
    type.field("maincharact", &Piecking::maincharact);
    type.field("ghost", &Piecking::ghost);
    type.field("doorpick", &Piecking::doorpick);
    type.field("touchArea1", &Piecking::touchArea1);
    type.field("touchi", &Piecking::touchi);
    type.field("touchmanager", &Piecking::touchmanager);
    type.field("currentCamera", &Piecking::currentCamera);
    type.field("ispicking", &Piecking::ispicking);
    type.field("iscontrolable", &Piecking::iscontrolable);
    type.field("Randomizer", &Piecking::Randomizer);
    type.field("range", &Piecking::range);
    type.operation("Onetime", &Piecking::Onetime);
}

void Piecking::start() {
    Visibility::setAll(maincharact, true);
    Visibility::set(touchmanager, true);
    if (!currentCamera) {
        engine::Log::write("Piecking: no camera assigned, using the main camera");
        currentCamera = engine::Camera::main(world());
    }
    Visibility::set(doorpick, false);
}

void Piecking::update() {
    if (iscontrolable) {
        Visibility::set(touchi, true);
        if (BeganTouch::inside(world(), touchArea1.get())) Onetime();
    } else {
        Visibility::set(touchi, false);
    }
    // Renewed last, so the touch check above uses the value left since the previous update,
    // including one that SwingingDoorBranch wrote in between.
    iscontrolable = viewRayHitsThisDoor();
}

bool Piecking::viewRayHitsThisDoor() {
    engine::PhysicsWorld* physics = world().system<engine::PhysicsWorld>();
    // Without a camera, a physics world or a positive range the peek stays unavailable. The
    // default range is 0, so the scene has to set one.
    if (!currentCamera || !physics || range <= 0.f) return false;
    const engine::Transform& view = currentCamera->transform();
    const auto hit = physics->raycast(view.position(), glm::normalize(view.forward()), range);
    return hit && hit->gameObject == &gameObject();
}

void Piecking::Onetime() {
    ispicking = !ispicking;
    // The draw happens on leaving as well as on entering. Of the ten values, 1 shows ghost 1, 6
    // shows ghost 0 and the other eight show none, so each of the two appears about one time in
    // ten.
    Randomizer = world().random().uniformInt(0, 9);
    if (Randomizer == 1)
        Visibility::showOnly(ghost, 1);
    else if (Randomizer == 6)
        Visibility::showOnly(ghost, 0);
    else
        Visibility::setAll(ghost, false);
    // Uses the flag flipped above: on entering, ispicking is true, so the normal objects and the
    // look control go and the door view appears; leaving reverses all three.
    Visibility::setAll(maincharact, !ispicking);
    Visibility::set(touchmanager, !ispicking);
    Visibility::set(doorpick, ispicking);
}

}  // namespace game
