/*
 * Aims the throw point at the player every frame and throws a rock when the player is in range and
 * the cooldown is over. The cooldown belongs to update, which clears canThrow and schedules
 * ResetThrow by name; ThrowRock itself checks neither range nor readiness.
 */
#include "game/ghosts/ViolentGhost.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace game {

NW_REGISTER(ViolentGhost) {
    type.field("player", &ViolentGhost::player);
    type.field("rockPrefab", &ViolentGhost::rockPrefab);
    type.field("throwPoint", &ViolentGhost::throwPoint);
    type.field("throwingForce", &ViolentGhost::throwingForce);
    type.field("detectionRange", &ViolentGhost::detectionRange);
    type.field("canThrow", &ViolentGhost::canThrow);
    type.operation("ThrowRock", &ViolentGhost::ThrowRock);
    type.operation("ResetThrow", &ViolentGhost::ResetThrow);
}

namespace {
// Seconds between throws, and a thrown rock's life.
constexpr float kCooldown = 5.f, kRockLife = 7.f;
}  // namespace

void ViolentGhost::update() {
    if (!player) return;
    const engine::Vec3 target = player->transform().position();
    if (throwPoint) throwPoint->transform().lookAt(target);
    if (glm::length(target - transform().position()) <= detectionRange && canThrow) {
        ThrowRock();
        // The cooldown starts even if ThrowRock returned early, so a missing prefab or throw point
        // also costs the full 5 seconds.
        canThrow = false;
        invoke("ResetThrow", kCooldown);
    }
}

void ViolentGhost::ThrowRock() {
    engine::Log::write("Throw");
    if (!rockPrefab || !throwPoint) return;
    const engine::Vec3 from = throwPoint->transform().position();
    engine::GameObject* rock = world().instantiate(*rockPrefab, from, engine::identityRotation());
    if (!rock) return;
    // Scheduled before the body is looked up, so a rock without a Rigidbody is removed too.
    world().destroy(*rock, kRockLife);
    engine::Vec3 direction = player ? player->transform().position() - from : engine::Vec3(0.f);
    const float length = glm::length(direction);
    // Scaled to length 1 so that throwingForce alone sets the impulse: an offset of (3, 0, 4)
    // becomes (0.6, 0, 0.8), and a force of 10 gives (6, 0, 8). A near-zero offset cannot be
    // divided by its length and gives no push.
    direction = length > 1e-5f ? direction / length : engine::Vec3(0.f);
    if (auto* body = rock->getComponent<engine::Rigidbody>())
        body->addForce(direction * throwingForce, engine::ForceMode::Impulse);
}

void ViolentGhost::ResetThrow() {
    canThrow = true;
}

}  // namespace game
