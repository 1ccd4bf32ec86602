/*
 * Waits for a new pointer press, casts a ray from its camera through that point and calls Pressed
 * on the key it hits.
 */
#include "game/items/RaycastUnlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/items/Padstringtype.h"

namespace game {

NW_REGISTER(RaycastUnlock) {}

void RaycastUnlock::start() {
    cam = gameObject().getComponent<engine::Camera>();
}

void RaycastUnlock::update() {
    const engine::Input* input = world().system<engine::Input>();
    engine::PhysicsWorld* physics = world().system<engine::PhysicsWorld>();
    if (!input || !physics || !cam || !input->mainPointerPressedThisFrame()) return;
    const auto hit = physics->raycastThroughScreenPoint(*cam, input->mainPointerPosition());
    if (!hit || !hit->gameObject) return;
    // Only the object reported by the ray is searched, so the Padstringtype must sit on that
    // object itself.
    if (auto* key = hit->gameObject->getComponent<Padstringtype>()) key->Pressed();
}

}  // namespace game
