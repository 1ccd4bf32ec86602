#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

namespace engine {

NW_REGISTER(NavMeshAgent) {
    type.field("speed", &NavMeshAgent::speed);
    type.field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.field("acceleration", &NavMeshAgent::acceleration);
    type.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.field("baseOffset", &NavMeshAgent::baseOffset);
    type.field("isStopped", &NavMeshAgent::isStopped);
}

namespace {
// A destination this close to the last one keeps the current path.
constexpr float kSameDestination = 1e-4f;
// The object moved by more than this since the agent placed it: it was moved by hand.
constexpr float kMovedByHand = 1e-3f;
}  // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    if (navigation_) navigation_->removeAgent(*this);
}

void NavMeshAgent::awake() {
    corners_.reserve(NavMesh::kMaxCorners);
    if (auto* nav = world().system<Navigation>()) nav->addAgent(*this);
}

void NavMeshAgent::onDestroy() {
    if (navigation_) navigation_->removeAgent(*this);
}

bool NavMeshAgent::setDestination(const Vec3& target) {
    if (!navigation_ || !navigation_->mesh().ready() || !std::isfinite(target.x + target.y + target.z))
        return false;
    if (hasDestination_ && glm::length(target - destination_) <= kSameDestination && !corners_.empty())
        return true;
    destination_ = target;
    hasDestination_ = true;
    pending_ = true;
    return true;
}

void NavMeshAgent::resetPath() {
    corners_.clear();
    pending_ = false;
    hasDestination_ = false;
    remainingDistance_ = 0.f;
    velocity_ = Vec3(0.f);
    currentSpeed_ = 0.f;
}

bool NavMeshAgent::warp(const Vec3& position) {
    if (!navigation_) return false;
    auto point = navigation_->mesh().nearestPoint(position - Vec3(0.f, baseOffset, 0.f));
    if (!point) return false;
    position_ = *point;
    onMesh_ = true;
    corners_.clear();
    if (hasDestination_) pending_ = true;
    placeObject();
    return true;
}

void NavMeshAgent::advance(const NavMesh& mesh, float dt) {
    if (!followObject(mesh)) return;
    if (pending_) plan(mesh);
    if (isStopped || corners_.empty() || !(dt > 0.f)) {
        velocity_ = Vec3(0.f);
        currentSpeed_ = isStopped ? 0.f : currentSpeed_;
        return;
    }
    walk(dt);
    placeObject();
}

// Puts the agent on the mesh where its object is, the first time and whenever the object
// was moved by something else. False while the object is off the mesh.
bool NavMeshAgent::followObject(const NavMesh& mesh) {
    const Vec3 object = transform().position();
    if (onMesh_ && glm::length(object - placedObject_) <= kMovedByHand) return true;
    auto point = mesh.nearestPoint(object - Vec3(0.f, baseOffset, 0.f));
    onMesh_ = point.has_value();
    if (!onMesh_) return false;
    position_ = *point;
    placedObject_ = object;
    if (hasDestination_) pending_ = true;
    return true;
}

void NavMeshAgent::plan(const NavMesh& mesh) {
    pending_ = false;
    if (!mesh.findPath(position_, destination_, corners_)) corners_.clear();
    remainingDistance_ = pathLength();
}

void NavMeshAgent::walk(float dt) {
    const float toStop = remainingDistance_ - std::max(stoppingDistance, 0.f);
    if (toStop <= 0.f) {
        velocity_ = Vec3(0.f);
        currentSpeed_ = 0.f;
        return;
    }
    // Speed up towards the top speed, and brake so as to stop at the stopping distance.
    const float accel = std::max(acceleration, 0.f);
    const float braking = std::sqrt(2.f * accel * toStop);
    const float wanted = std::min(std::max(speed, 0.f), std::max(braking, accel * dt));
    currentSpeed_ = currentSpeed_ < wanted ? std::min(wanted, currentSpeed_ + accel * dt) : wanted;
    float budget = std::min(currentSpeed_ * dt, toStop);
    const Vec3 before = position_;
    // corners_[0] is the agent's own point: walk towards corners_[1], dropping corners reached.
    while (budget > 0.f && corners_.size() > 1) {
        const Vec3 leg = corners_[1] - position_;
        const float legLength = glm::length(leg);
        if (legLength <= budget) {
            position_ = corners_[1];
            budget -= legLength;
            corners_.erase(corners_.begin());
        } else {
            position_ += leg * (budget / legLength);
            budget = 0.f;
        }
        corners_[0] = position_;
    }
    velocity_ = (position_ - before) / dt;
    remainingDistance_ = pathLength();
    turnToward(velocity_, dt);
}

void NavMeshAgent::turnToward(const Vec3& direction, float dt) {
    const Vec3 flat(direction.x, 0.f, direction.z);
    if (glm::length(flat) <= 1e-5f || angularSpeed <= 0.f) return;
    const Quat facing = glm::quatLookAtLH(glm::normalize(flat), Vec3(0.f, 1.f, 0.f));
    const Quat now = transform().rotation();
    const float angle = angleBetween(now, facing);
    const float turn = angularSpeed * dt;
    transform().setRotation(angle <= turn ? facing : slerpClamped(now, facing, turn / angle));
}

float NavMeshAgent::pathLength() const {
    float length = 0.f;
    for (size_t i = 1; i < corners_.size(); ++i) length += glm::length(corners_[i] - corners_[i - 1]);
    return length;
}

void NavMeshAgent::placeObject() {
    transform().setPosition(position_ + Vec3(0.f, baseOffset, 0.f));
    placedObject_ = transform().position();
}

}  // namespace engine
