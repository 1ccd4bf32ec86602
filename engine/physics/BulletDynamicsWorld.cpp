#include "engine/physics/BulletDynamicsWorld.h"

#include <bit>
#include <cstdint>

namespace engine {

namespace {

constexpr int kPredictedAsleep = 1;

bool isPositiveZero(const btVector3& v) {
    return std::bit_cast<std::uint32_t>(v.x()) == 0 && std::bit_cast<std::uint32_t>(v.y()) == 0 &&
           std::bit_cast<std::uint32_t>(v.z()) == 0;
}

// A body asleep with no velocity. Bullet puts bodies to sleep after a step's prediction, never
// solves or moves a sleeping body, and whatever moves one or gives it a velocity wakes it before
// the next step; damping leaves no velocity as it is, and the predicted pose then depends on the
// body's pose alone.
bool stillAsleep(const btRigidBody& body) {
    return body.getActivationState() == ISLAND_SLEEPING && isPositiveZero(body.getLinearVelocity()) &&
           isPositiveZero(body.getAngularVelocity());
}

}  // namespace

void BulletDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    releasePredictiveContacts();
}

// Bullet's own loop (damping, then the interpolation pose from the velocities), except for a body
// that was predicted asleep in an earlier step and has slept since: it would get the same numbers
// again (with no velocity, the step's length does not enter them either).
void BulletDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject()) continue;
        if (body.getUserIndex2() == kPredictedAsleep && stillAsleep(body)) continue;
        body.applyDamping(timeStep);
        body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
        body.setUserIndex2(stillAsleep(body) ? kPredictedAsleep : -1);
    }
}

}  // namespace engine
