#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"

namespace engine {

NW_REGISTER(NavMeshObstacle) {}

namespace {
// The first collider on the object or below it, depth first.
const Collider* firstCollider(const Transform& t) {
    if (const Collider* c = t.gameObject().getComponent<Collider>()) return c;
    for (const Transform* child : t.children())
        if (const Collider* c = firstCollider(*child)) return c;
    return nullptr;
}
}  // namespace

NavMeshObstacle::NavMeshObstacle() = default;

NavMeshObstacle::~NavMeshObstacle() {
    if (navigation_) navigation_->removeObstacle(*this);
}

void NavMeshObstacle::awake() {
    if (auto* nav = world().system<Navigation>()) nav->addObstacle(*this);
}

void NavMeshObstacle::onDestroy() {
    if (navigation_) navigation_->removeObstacle(*this);
}

const Collider* NavMeshObstacle::shape() const {
    return firstCollider(transform());
}

bool NavMeshObstacle::sync(NavMesh& mesh, float agentRadius, float maxClimb) {
    const Collider* collider = isActiveAndEnabled() ? shape() : nullptr;
    if (!collider || !collider->isActiveAndEnabled()) {
        // A removal the tile cache cannot take yet is asked for again next frame.
        if (!handle_ || !mesh.removeObstacle(handle_)) return false;
        handle_ = 0;
        return true;
    }
    const Transform& t = collider->transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (handle_ && glm::length(position - placedPosition_) <= kMoveThreshold &&
        angleBetween(rotation, placedRotation_) <= kTurnThreshold)
        return false;
    if (handle_ && !mesh.removeObstacle(handle_)) return false;  // the old cut must go first
    // The box as it stands, turned about the vertical only, grown by the agents' radius across
    // and reaching down to the floor an agent could step from.
    const Vec3 half = collider->halfExtents() * glm::abs(t.lossyScale());
    const Vec3 center = t.transformPoint(collider->center) - Vec3(0.f, maxClimb * 0.5f, 0.f);
    const Vec3 forward = rotation * Vec3(0.f, 0.f, 1.f);
    const float yaw = std::atan2(forward.x, forward.z);
    handle_ = mesh.addObstacle(center, half + Vec3(agentRadius, maxClimb * 0.5f, agentRadius), yaw);
    placedPosition_ = position;
    placedRotation_ = rotation;
    return true;
}

}  // namespace engine
