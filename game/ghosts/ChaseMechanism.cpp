/*
 * Supplies the steps of a chasing ghost: turn to the camera, let the agent walk or hold, refresh
 * its destination, then use the distance for the kill test and the view shake. `start` fills the
 * references these steps rely on, so a derived `start` has to call it. A missing camera makes the
 * distance infinite, which rules out a kill and selects the weak shake.
 */
#include "game/ghosts/ChaseMechanism.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "game/ghosts/Camerafall.h"
#include "game/ghosts/IsAlive.h"

namespace game {

namespace {
constexpr const char* kNoAgent = "NavMeshAgent component not found on the ghost.";
}

void ChaseMechanism::start() {
    engine::Camera* camera = engine::Camera::main(world());
    mainCamera = camera ? engine::ObjectRef(&camera->gameObject()) : engine::ObjectRef();
    navAgent = gameObject().getComponent<engine::NavMeshAgent>();
    seccam = world().findFirst<engine::VirtualCamera>();
}

void ChaseMechanism::LookAtCameraWithFrozenY() {
    if (!mainCamera) return;
    const engine::Vec3 from = transform().position(), to = mainCamera->transform().position();
    // Dropping the height keeps the ghost upright: from the origin, a camera at (3, 9, 4) gives
    // the direction (3, 0, 4) with length 5.
    const engine::Vec3 flat(to.x - from.x, 0.f, to.z - from.z);
    const float length = glm::length(flat);
    // The zero direction leaves the facing as it was, as a look rotation of zero does.
    if (length <= 1e-5f) return;
    transform().setRotation(glm::quatLookAtLH(flat / length, engine::Vec3(0.f, 1.f, 0.f)));
}

void ChaseMechanism::Chase() {
    if (!navAgent) {
        engine::Log::write(kNoAgent);
        return;
    }
    navAgent->isStopped = false;
}

void ChaseMechanism::StopAI() {
    if (!navAgent) {
        engine::Log::write(kNoAgent);
        return;
    }
    navAgent->isStopped = true;
}

void ChaseMechanism::followCamera() {
    // This runs for a held ghost too, so the agent already has a current destination when `Chase`
    // releases it.
    if (navAgent && mainCamera) navAgent->setDestination(mainCamera->transform().position());
}

float ChaseMechanism::distanceToCamera() const {
    if (!mainCamera) return std::numeric_limits<float>::infinity();
    return glm::length(mainCamera->transform().position() - transform().position());
}

bool ChaseMechanism::killTest(KillFlag flag) {
    // The negated `<=` makes a NaN distance count as no kill; a plain `>` would let it through to
    // the kill step.
    if (!(distanceToCamera() <= Crazyrange)) return false;
    kill(flag);
    return true;
}

void ChaseMechanism::kill(KillFlag flag) {
    Camerafall* fall = mainCamera ? mainCamera->getComponent<Camerafall>() : nullptr;
    // `Log` only writes the current value, yet `SpawnPrefab` below still raises the flag when the
    // camera has a Camerafall.
    if (flag == KillFlag::Raise)
        IsAlive::aliveagain = true;
    else
        engine::Log::write(IsAlive::aliveagain ? "True" : "False");
    if (fall) fall->SpawnPrefab();
    // The object lasts until the end of the frame, which lets the callers run `shakeView` after a
    // kill.
    world().destroy(gameObject());
}

void ChaseMechanism::shakeView(float distance) {
    engine::CameraNoise* noise = seccam ? seccam->noise() : nullptr;
    if (noise) noise->amplitudeGain = distance <= fearrange ? 1.f : 0.2f;
}

void ChaseMechanism::chaseFrame(bool hunts) {
    LookAtCameraWithFrozenY();
    if (hunts)
        Chase();
    else
        StopAI();
    followCamera();
    const float distance = distanceToCamera();
    killTest();
    shakeView(distance);
}

}  // namespace game
