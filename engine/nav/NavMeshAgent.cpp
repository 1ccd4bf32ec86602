#include "engine/nav/NavMeshAgent.h"

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/AgentAvoidance.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

namespace engine {

NW_REGISTER(NavMeshAgent) {
    type.field("speed", &NavMeshAgent::speed);
    type.field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.field("acceleration", &NavMeshAgent::acceleration);
    type.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.field("baseOffset", &NavMeshAgent::baseOffset);
    type.field("radius", &NavMeshAgent::radius);
    type.field("isStopped", &NavMeshAgent::isStopped);
    type.field("updateRotation", &NavMeshAgent::updateRotation);
}

namespace {
// A destination this close to the last one keeps the current path.
constexpr float kSameDestination = 1e-4f;
// Closer than this to the stopping point is there.
constexpr float kArrived = 1e-4f;
// A corner this close (across the floor) is reached, as Detour's corridor counts it.
constexpr float kCornerReached = 0.01f;
// A slid corridor ending this close to the destination (across the floor) leads there.
constexpr float kSlideReach = 0.05f;
// The object moved by more than this since the agent placed it: it was moved by hand.
constexpr float kMovedByHand = 1e-3f;

Vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}
}  // namespace

NavMeshAgent::NavMeshAgent()
    : corridor_(std::make_unique<dtPathCorridor>()), boundary_(std::make_unique<dtLocalBoundary>()) {
    corridor_->init(NavMesh::kMaxPathPolygons);
}

NavMeshAgent::~NavMeshAgent() {
    if (navigation_) navigation_->removeAgent(*this);
}

void NavMeshAgent::awake() {
    corners_.reserve(NavMesh::kMaxCorners + 1);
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
    if (corridor_->getPathCount() > 0) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
    pending_ = false;
    hasDestination_ = false;
    status_ = NavMeshPathStatus::Complete;
    remainingDistance_ = 0.f;
    velocity_ = Vec3(0.f);
    currentSpeed_ = 0.f;
}

bool NavMeshAgent::warp(const Vec3& position) {
    if (!navigation_) return false;
    auto point = navigation_->mesh().locate(position - Vec3(0.f, baseOffset, 0.f));
    if (!point) return false;
    position_ = point->position;
    corridor_->reset(point->polygon, &position_.x);
    onMesh_ = true;
    corners_.clear();
    if (hasDestination_) pending_ = true;
    placeObject();
    return true;
}

void NavMeshAgent::advance(const NavMesh& mesh, float dt, AgentAvoidance& avoidance,
                           std::span<NavMeshAgent* const> others) {
    if (keepWayUpToDate(mesh.query(), dt)) walk(mesh, dt, avoidance, others);
}

bool NavMeshAgent::keepWayUpToDate(const NavMeshQuery& query, float dt) {
    sincePlan_ += std::max(dt, 0.f);
    if (!followObject(query) || !keepCorridorValid(query)) return false;
    if (pending_) updatePath(query);
    if (cornersStale_ && !corners_.empty()) refreshCorners(query);
    return true;
}

bool NavMeshAgent::upkeepKeepsItsPlace() const {
    return onMesh_ && !movedByHand(transform().position()) &&
           corridorCheckedAt_ == navigation_->meshChanges();
}

bool NavMeshAgent::ridesWithAnotherAgent() const {
    for (const auto& component : gameObject().components())
        if (component.get() != this && !component->removed() && componentAs<NavMeshAgent>(component.get()))
            return true;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<NavMeshAgent>()) return true;
    return false;
}

void NavMeshAgent::walk(const NavMesh& mesh, float dt, AgentAvoidance& avoidance,
                        std::span<NavMeshAgent* const> others) {
    if (isStopped || corners_.size() < 2 || !(dt > 0.f)) {
        velocity_ = Vec3(0.f);
        currentSpeed_ = isStopped ? 0.f : currentSpeed_;
        return;
    }
    const float stopAt = std::max(stoppingDistance, 0.f);
    const float toStop = remainingDistance_ - stopAt;
    if (toStop <= kArrived || wantedSpeed(dt) <= 0.f) {
        arrive(stopAt, toStop);
        return;
    }
    const Vec3 before = position_;
    const Vec3 ahead = corners_[1] - position_;
    const Vec3 desired = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) * currentSpeed_ : Vec3(0.f);
    const float step = std::min(currentSpeed_ * dt, toStop);
    const auto steered = avoidance.steer(*this, desired, others, mesh);
    if (steered)
        walkVelocity(mesh, *steered, dt);
    else
        walkCorners(mesh, step);
    followCorners();
    // Reaching the stopping point along the path reads as arrived, whatever the rounding of
    // the remaining corners' lengths.
    if (!steered && step >= toStop) remainingDistance_ = std::min(remainingDistance_, stopAt);
    velocity_ = (position_ - before) / dt;
    if (updateRotation) turnToward(velocity_, dt);
    placeObject();
}

// Stands at the stopping point (or short of it, when it cannot walk).
void NavMeshAgent::arrive(float stopAt, float toStop) {
    if (toStop <= kArrived) remainingDistance_ = std::min(remainingDistance_, stopAt);
    stand();
}

void NavMeshAgent::replanSoon() {
    if (!hasDestination_) return;
    pending_ = true;
    sincePlan_ = kReplanInterval;
}

void NavMeshAgent::nudge(const NavMesh& mesh, const Vec3& offset) {
    if (!onMesh_ || corridor_->getPathCount() == 0) return;
    moveTo(mesh, position_ + offset);
    followCorners();
    placeObject();
}

// Puts the agent on the mesh where its object is, the first time and whenever the object
// was moved by something else. False while the object is off the mesh.
bool NavMeshAgent::followObject(const NavMeshQuery& query) {
    const Vec3 object = transform().position();
    if (onMesh_ && !movedByHand(object)) return true;
    auto point = query.locate(object - Vec3(0.f, baseOffset, 0.f));
    onMesh_ = point.has_value();
    if (!onMesh_) return false;
    position_ = point->position;
    corridor_->reset(point->polygon, &position_.x);
    placedObject_ = object;
    if (hasDestination_) pending_ = true;
    return true;
}

// A corridor whose polygons are gone (a rebuilt tile, a new obstacle) is planned afresh; an agent
// whose own polygon is gone is put back on the mesh first. False while it cannot be.
// Polygons go only when the mesh changes, so the corridor is checked once after each change.
bool NavMeshAgent::keepCorridorValid(const NavMeshQuery& query) {
    const std::uint64_t changes = navigation_->meshChanges();
    if (corridorCheckedAt_ == changes) return true;
    dtNavMeshQuery* detour = query.detour();
    const dtQueryFilter* filter = &query.filter();
    if (!detour->isValidPolyRef(corridor_->getFirstPoly(), filter)) {
        auto point = query.locate(position_);
        if (!point) return false;
        position_ = point->position;
        corridor_->reset(point->polygon, &position_.x);
        if (hasDestination_) pending_ = true;
        sincePlan_ = kReplanInterval;
    } else if (hasDestination_ && !corridor_->isValid(corridor_->getPathCount(), detour, filter)) {
        pending_ = true;
        sincePlan_ = kReplanInterval;
    }
    corridorCheckedAt_ = changes;
    return true;
}

// A destination near the planned one slides the corridor's end; anything else plans anew.
// Near means within kReplanDistance, or within kReplanShare of the way still to go when the
// slide gets all the way there: a far target moving a little changes the best path little.
void NavMeshAgent::updatePath(const NavMeshQuery& query) {
    const float moved = glm::length(destination_ - plannedTarget_);
    const bool near = moved <= kReplanDistance;
    const bool nearForTheWay =
        status_ == NavMeshPathStatus::Complete && moved <= kReplanShare * remainingDistance_;
    const bool slide = status_ != NavMeshPathStatus::Invalid && corridor_->getPathCount() > 0 &&
                       !corners_.empty() && sincePlan_ < kReplanInterval && (near || nearForTheWay);
    if (slide && corridor_->moveTargetPosition(&destination_.x, query.detour(), &query.filter()) &&
        (near || flatDistance(toVec(corridor_->getTarget()), destination_) <= kSlideReach)) {
        pending_ = false;
        cornersStale_ = true;
        return;
    }
    plan(query);
}

void NavMeshAgent::plan(const NavMeshQuery& query) {
    pending_ = false;
    sincePlan_ = 0.f;
    plannedTarget_ = destination_;
    ++plans_;
    auto path = query.findPolygons({corridor_->getFirstPoly(), position_}, destination_);
    if (!path) {
        corners_.clear();
        corridor_->reset(corridor_->getFirstPoly(), &position_.x);
        status_ = NavMeshPathStatus::Invalid;
        remainingDistance_ = std::numeric_limits<float>::infinity();
        return;
    }
    corridor_->setCorridor(&path->end.x, path->polygons, path->count);
    status_ = path->complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    refreshCorners(query);
}

// corners_ = the agent's point, then the corners of the corridor's straightened path.
void NavMeshAgent::refreshCorners(const NavMeshQuery& query) {
    const CornerList found = query.findCorners(*corridor_);
    const int count = found.count;
    corners_.clear();
    corners_.push_back(position_);
    for (int i = 0; i < count; ++i) corners_.push_back(toVec(&found.points[i * 3]));
    // A path longer than the corner buffer: the rest is counted as the straight line to its end.
    const bool cut = count == NavMesh::kMaxCorners && !(found.flags[count - 1] & DT_STRAIGHTPATH_END);
    beyondCorners_ = cut ? glm::length(toVec(corridor_->getTarget()) - corners_.back()) : 0.f;
    remainingDistance_ = pathLength();
    cornersStale_ = false;
}

// After a move: the path now starts where the agent stands, without the corners it reached.
// The corridor's corners are looked up again before the next walk (one query a frame).
void NavMeshAgent::followCorners() {
    if (corners_.empty()) return;
    corners_[0] = position_;
    while (corners_.size() > 2 && flatDistance(corners_[1], position_) <= kCornerReached)
        corners_.erase(corners_.begin() + 1);
    remainingDistance_ = pathLength();
    cornersStale_ = true;
}

// Speeds up towards the top speed and brakes so as to stop at the stopping distance; returns
// the speed of this frame.
float NavMeshAgent::wantedSpeed(float dt) {
    const float toStop = remainingDistance_ - std::max(stoppingDistance, 0.f);
    const float accel = std::max(acceleration, 0.f);
    const float braking = std::sqrt(2.f * accel * toStop);
    const float wanted = std::min(std::max(speed, 0.f), std::max(braking, accel * dt));
    currentSpeed_ = currentSpeed_ < wanted ? std::min(wanted, currentSpeed_ + accel * dt) : wanted;
    return currentSpeed_;
}

// Walks a distance along the corners, leg by leg, so that no step cuts a corner of a wall.
void NavMeshAgent::walkCorners(const NavMesh& mesh, float budget) {
    for (size_t next = 1; budget > 0.f && next < corners_.size(); ++next) {
        const Vec3 leg = corners_[next] - position_;
        const float legLength = glm::length(leg);
        if (legLength <= budget) {
            moveTo(mesh, corners_[next]);
            budget -= legLength;
        } else {
            moveTo(mesh, position_ + leg * (budget / legLength));
            budget = 0.f;
        }
    }
}

// Moves by a velocity chosen to keep clear of other agents, sliding along walls, and never
// past the stopping point.
void NavMeshAgent::walkVelocity(const NavMesh& mesh, const Vec3& velocity, float dt) {
    Vec3 step = velocity * dt;
    const float toStop = remainingDistance_ - std::max(stoppingDistance, 0.f);
    const float length = glm::length(step);
    if (length > toStop && length > 0.f) step *= toStop / length;
    moveTo(mesh, position_ + step);
}

void NavMeshAgent::moveTo(const NavMesh& mesh, const Vec3& point) {
    corridor_->movePosition(&point.x, mesh.detourQuery(), &mesh.detourFilter());
    position_ = toVec(corridor_->getPos());
}

void NavMeshAgent::stand() {
    velocity_ = Vec3(0.f);
    currentSpeed_ = 0.f;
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
    float length = beyondCorners_;
    for (size_t i = 1; i < corners_.size(); ++i) length += glm::length(corners_[i] - corners_[i - 1]);
    return length;
}

bool NavMeshAgent::movedByHand(const Vec3& object) const {
    return !(glm::length(object - placedObject_) <= kMovedByHand);  // NaN reads as moved
}

void NavMeshAgent::placeObject() {
    transform().setPosition(position_ + Vec3(0.f, baseOffset, 0.f));
    placedObject_ = transform().position();
}

}  // namespace engine
