/*
 * World values are worked out on demand by walking up the parent chain and are never cached, so a
 * change to an ancestor shows at once in everything below it. The world setters convert into the
 * parent's space and store only local values. Writes pass through noteMoved(), which lists the
 * transform with its World unless it is already marked.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    noteMoved();
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::setRotation(const Quat& q) {
    const Quat n = glm::normalize(q);
    // Takes the parent's turn off: under a parent yawed 90 degrees, a world yaw of 120 is stored
    // as 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
    noteMoved();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Vec3 s = lossyScale();
    const Vec3 unrotated = glm::inverse(rotation()) * (world - position());
    // An axis scaled to 0 has no inverse, so it gives 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 f = glm::normalize(dir);
    Vec3 up = worldUp;
    // Within about 0.8 degrees of up, the cross product below would be too short to normalise
    // reliably.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    const Vec3 r = glm::normalize(glm::cross(up, f));
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local x, y, z in world space
    setRotation(glm::quat_cast(m));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // isChildOf() counts the transform itself and its descendants; a cycle would make the parent
    // walks endless.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read before parent_ changes, since both are computed through it.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    noteMoved();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    owner_->refreshHierarchyActivity();
    // Below an object destroyed this frame, it goes with it (as the children it had did).
    if (parent_ && parent_->owner_->destroyed()) owner_->world().destroy(*owner_);
}

void Transform::setPoseUnlisted(const Vec3& position, const Quat& rotation) {
    // Restored afterwards, so a move already listed stays marked and an unlisted one can still be
    // listed later.
    const bool listed = moveNoted_;
    moveNoted_ = true;  // noteMoved() then lists nothing
    setPosition(position);
    setRotation(rotation);
    moveNoted_ = listed;
}

void Transform::listMove() {
    moveNoted_ = true;
    owner_->world().transformMoved(*this);
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
