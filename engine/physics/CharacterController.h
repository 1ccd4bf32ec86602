#pragma once
// The character controller: an upright capsule moved by a displacement each frame.

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

/// Sides the last move touched.
enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

/// An upright capsule that slides along walls and climbs small steps. It never falls by itself:
/// whoever moves it applies gravity. Triggers see it like any other collider.
class CharacterController : public Collider {
    NW_COMPONENT(CharacterController)
  public:
    /// Total height, caps included.
    float height = 2.f;
    float radius = 0.5f;
    /// Highest step climbed while walking.
    float stepOffset = 0.3f;
    /// Gap kept between the capsule and what it touches.
    float skinWidth = 0.08f;
    /// Steepest ground, in degrees, that counts as floor.
    float slopeLimit = 45.f;
    /// Moves shorter than this are ignored.
    float minMoveDistance = 0.001f;

    /// Moves by a world displacement, sliding along what it meets; returns the sides touched.
    int move(const Vec3& displacement);
    /// True when the last move ended on ground.
    bool isGrounded() const { return grounded_; }
    /// World velocity of the last move (distance actually moved over that frame's time).
    Vec3 velocity() const { return velocity_; }
    /// Sides touched by the last move.
    int collisionFlags() const { return flags_; }

    Vec3 halfExtents() const override { return Vec3(radius, height * 0.5f, radius); }

  protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    bool isCharacter() const override { return true; }

  private:
    Vec3 moveFrom(Vec3 center, const Vec3& displacement, float step);
    Vec3 slideHorizontally(Vec3 position, Vec3 motion);
    Vec3 climb(Vec3 position, float up);
    Vec3 descend(Vec3 position, float down, float ledgeTop);
    bool isFloor(const Vec3& normal) const;
    bool restsOnLedge(const RaycastHit& hit, const Vec3& center, float ledgeTop) const;
    float scaledRadius() const;
    float scaledHeight() const;

    bool grounded_ = false;
    Vec3 velocity_{0.f};
    int flags_ = CollidedNone;
};

}  // namespace engine
