#pragma once
// Bullet's dynamics world, trimmed of per-step work the engine never asks for. Included by
// physics sources only.

#include <btBulletDynamicsCommon.h>

namespace engine {

/// A btDiscreteDynamicsWorld that skips the predictive contacts of continuous collision while no
/// body sweeps ahead: Bullet would otherwise predict every awake body's next pose each step for
/// nothing.
class BulletDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace engine
