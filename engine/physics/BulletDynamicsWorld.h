#pragma once
// Bullet's dynamics world, trimmed of per-step work the engine never asks for. Included by
// physics sources only.

#include <btBulletDynamicsCommon.h>

namespace engine {

/// A btDiscreteDynamicsWorld that skips work whose result is unused or already there: the
/// predictive contacts of continuous collision while no body sweeps ahead, and the motion
/// prediction of a sleeping body that was already predicted asleep. It keeps that mark in each
/// rigid body's user index 2.
class BulletDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
};

}  // namespace engine
