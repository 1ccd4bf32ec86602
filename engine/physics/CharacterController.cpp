#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

NW_REGISTER(CharacterController) {
    type.field("center", static_cast<Vec3 CharacterController::*>(&Collider::center));
    type.field("height", &CharacterController::height);
    type.field("radius", &CharacterController::radius);
    type.field("stepOffset", &CharacterController::stepOffset);
    type.field("skinWidth", &CharacterController::skinWidth);
    type.field("slopeLimit", &CharacterController::slopeLimit);
    type.field("minMoveDistance", &CharacterController::minMoveDistance);
}

namespace {
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;
}  // namespace

float CharacterController::scaledRadius() const {
    const Vec3 s = glm::abs(transform().lossyScale());
    return std::abs(radius) * std::max(s.x, s.z);
}

float CharacterController::scaledHeight() const {
    return std::max(std::abs(height) * std::abs(transform().lossyScale().y), 2.f * scaledRadius());
}

bool CharacterController::isFloor(const Vec3& normal) const {
    return normal.y >= std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f))) - kTiny;
}

std::unique_ptr<btCollisionShape> CharacterController::createShape(const Vec3&) const {
    const float r = scaledRadius();
    return std::make_unique<btCapsuleShape>(r, scaledHeight() - 2.f * r);
}

int CharacterController::move(const Vec3& displacement) {
    Transform& t = transform();
    const Vec3 origin = t.position();
    flags_ = CollidedNone;
    if (!std::isfinite(displacement.x + displacement.y + displacement.z) ||
        glm::length(displacement) < minMoveDistance) {
        velocity_ = Vec3(0.f);
        return flags_;
    }
    const Vec3 offset = t.transformPoint(center) - origin;
    Vec3 p = origin + offset;

    const Vec3 across(displacement.x, 0.f, displacement.z);
    const bool walking = glm::length(across) > kTiny;
    const Vec3 start = p;
    p = moveFrom(start, displacement, walking ? std::max(stepOffset, 0.f) : 0.f);
    // A step that left the capsule higher than asked and not on floor was no step (it caught
    // an edge): walk again without stepping.
    if (walking && !grounded_ && p.y > start.y + std::max(displacement.y, 0.f) + kTiny)
        p = moveFrom(start, displacement, 0.f);

    t.setPosition(p - offset);
    const float dt = world().time().deltaTime;
    velocity_ = dt > 0.f ? (t.position() - origin) / dt : Vec3(0.f);
    if (physics_) physics_->colliderMoved(*this);
    return flags_;
}

Vec3 CharacterController::moveFrom(Vec3 p, const Vec3& displacement, float step) {
    // Rise first (by the wanted rise plus the step height), slide across, then come down by
    // what the move asked for plus whatever the step added.
    flags_ = CollidedNone;
    grounded_ = false;
    const float rise = std::max(displacement.y, 0.f);
    const float before = p.y;
    // The highest edge it may come to stand on: a step up from where its bottom started.
    const float ledgeTop = before - scaledHeight() * 0.5f + step + std::max(skinWidth, 0.f);
    p = climb(p, rise + step);
    const float extraRise = std::max(0.f, (p.y - before) - rise);
    p = slideHorizontally(p, Vec3(displacement.x, 0.f, displacement.z));
    return descend(p, std::max(-displacement.y, 0.f) + extraRise, ledgeTop);
}

Vec3 CharacterController::climb(Vec3 p, float up) {
    if (up <= kTiny) return p;
    const float skin = std::max(skinWidth, 0.f);
    const Vec3 target = p + Vec3(0.f, up + skin, 0.f);
    auto hit =
        physics_ ? physics_->sweepCapsule(p, target, scaledRadius(), scaledHeight(), this) : std::nullopt;
    if (!hit) return p + Vec3(0.f, up, 0.f);
    flags_ |= CollidedAbove;
    return p + Vec3(0.f, std::max(0.f, hit->distance - skin), 0.f);
}

Vec3 CharacterController::slideHorizontally(Vec3 p, Vec3 motion) {
    const float skin = std::max(skinWidth, 0.f);
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(motion);
        if (length <= kTiny) break;
        const Vec3 dir = motion / length;
        auto hit = physics_ ? physics_->sweepCapsule(p, p + dir * (length + skin), scaledRadius(),
                                                     scaledHeight(), this)
                            : std::nullopt;
        if (!hit) return p + motion;
        const float travel = std::clamp(hit->distance - skin, 0.f, length);
        p += dir * travel;
        flags_ |= CollidedSides;
        // What is left slides along the surface it met. Anything too steep to stand on counts
        // as an upright wall, so that grazing a ledge's edge never lifts the capsule over it.
        Vec3 normal = hit->normal;
        if (!isFloor(normal)) normal.y = 0.f;
        if (glm::length(normal) <= kTiny) break;
        normal = glm::normalize(normal);
        Vec3 rest = dir * (length - travel);
        rest -= normal * glm::dot(rest, normal);
        motion = rest;
    }
    return p;
}

bool CharacterController::restsOnLedge(const RaycastHit& hit, const Vec3& center, float ledgeTop) const {
    // A rounded bottom meeting the edge of a step reports a steep normal, pointing from the
    // edge to the capsule's centre. It stands on that edge when the surface just past the
    // edge, away from the capsule's centre, is floor (the top of the step).
    if (!physics_ || hit.normal.y <= kTiny || hit.point.y > ledgeTop + kTiny) return false;
    const Vec3 outward(hit.point.x - center.x, 0.f, hit.point.z - center.z);
    const float length = glm::length(outward);
    if (length <= kTiny) return false;
    constexpr float kInset = 0.02f, kAbove = 0.05f;
    const Vec3 from = hit.point + outward / length * kInset + Vec3(0.f, kAbove, 0.f);
    const auto below = physics_->raycast(from, Vec3(0.f, -1.f, 0.f), 2.f * kAbove);
    return below && isFloor(below->normal);
}

Vec3 CharacterController::descend(Vec3 p, float down, float ledgeTop) {
    const float skin = std::max(skinWidth, 0.f);
    // Probe a little further than asked, so a controller resting on the floor sees it.
    const float probe = down + 2.f * skin;
    auto hit =
        physics_ ? physics_->sweepCapsule(p, p - Vec3(0.f, probe, 0.f), scaledRadius(), scaledHeight(), this)
                 : std::nullopt;
    if (!hit) return p - Vec3(0.f, down, 0.f);
    flags_ |= CollidedBelow;
    if (isFloor(hit->normal) || restsOnLedge(*hit, p, ledgeTop)) grounded_ = true;
    return p - Vec3(0.f, std::clamp(hit->distance - skin, 0.f, down), 0.f);
}

}  // namespace engine
