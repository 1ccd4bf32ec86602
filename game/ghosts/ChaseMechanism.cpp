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

void ChaseMechanism::findReferences(engine::Component& ghost, engine::ObjectRef& mainCamera,
                                    engine::Ref<engine::NavMeshAgent>& navAgent,
                                    engine::Ref<engine::VirtualCamera>& seccam) {
    engine::Camera* camera = engine::Camera::main(ghost.world());
    mainCamera = camera ? engine::ObjectRef(&camera->gameObject()) : engine::ObjectRef();
    navAgent = ghost.gameObject().getComponent<engine::NavMeshAgent>();
    seccam = ghost.world().findFirst<engine::VirtualCamera>();
}

void ChaseMechanism::lookAtCameraWithFrozenY(engine::Component& ghost, const engine::ObjectRef& mainCamera) {
    if (!mainCamera) return;
    const engine::Vec3 from = ghost.transform().position(), to = mainCamera->transform().position();
    const engine::Vec3 flat(to.x - from.x, 0.f, to.z - from.z);
    const float length = glm::length(flat);
    // The zero direction leaves the facing as it was, as a look rotation of zero does.
    if (length <= 1e-5f) return;
    ghost.transform().setRotation(glm::quatLookAtLH(flat / length, engine::Vec3(0.f, 1.f, 0.f)));
}

void ChaseMechanism::chase(const engine::Ref<engine::NavMeshAgent>& navAgent) {
    if (!navAgent) {
        engine::Log::write(kNoAgent);
        return;
    }
    navAgent->isStopped = false;
}

void ChaseMechanism::stopAI(const engine::Ref<engine::NavMeshAgent>& navAgent) {
    if (!navAgent) {
        engine::Log::write(kNoAgent);
        return;
    }
    navAgent->isStopped = true;
}

void ChaseMechanism::followCamera(const engine::Ref<engine::NavMeshAgent>& navAgent,
                                  const engine::ObjectRef& mainCamera) {
    if (navAgent && mainCamera) navAgent->setDestination(mainCamera->transform().position());
}

float ChaseMechanism::distanceToCamera(const engine::Component& ghost, const engine::ObjectRef& mainCamera) {
    if (!mainCamera) return std::numeric_limits<float>::infinity();
    return glm::length(mainCamera->transform().position() - ghost.transform().position());
}

bool ChaseMechanism::killTest(engine::Component& ghost, const engine::ObjectRef& mainCamera, float crazyrange,
                              KillFlag flag) {
    if (!(distanceToCamera(ghost, mainCamera) <= crazyrange)) return false;
    kill(ghost, mainCamera, flag);
    return true;
}

void ChaseMechanism::kill(engine::Component& ghost, const engine::ObjectRef& mainCamera, KillFlag flag) {
    Camerafall* fall = mainCamera ? mainCamera->getComponent<Camerafall>() : nullptr;
    if (flag == KillFlag::Raise)
        IsAlive::aliveagain = true;
    else
        engine::Log::write(IsAlive::aliveagain ? "True" : "False");
    if (fall) fall->SpawnPrefab();
    ghost.world().destroy(ghost.gameObject());
}

void ChaseMechanism::shakeView(const engine::Ref<engine::VirtualCamera>& seccam, float distance,
                               float fearrange) {
    engine::CameraNoise* noise = seccam ? seccam->noise() : nullptr;
    if (noise) noise->amplitudeGain = distance <= fearrange ? 1.f : 0.2f;
}

}  // namespace game
