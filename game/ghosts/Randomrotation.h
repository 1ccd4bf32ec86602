#pragma once
// The fallen camera: it tumbles with a random torque, and three seconds later the stage restarts.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
}

namespace game {

/// At creation spins its body once, moves a death at stage 8 on to step 9 and schedules
/// `Alivenow` after 3 s, which loads the scene of the stored stage.
class Randomrotation : public engine::Component {
    NW_COMPONENT(Randomrotation)
  public:
    /// Bound of the random torque on each axis.
    engine::Vec3 torqueStrength{10.f, 10.f, 10.f};
    /// The body on this object, found at creation.
    engine::Ref<engine::Rigidbody> rb;

    /// Spins, moves the story on at stage 8, schedules the reload.
    void start() override;
    /// Adds a torque drawn within `torqueStrength` on each axis.
    void ApplyRandomTorque();
    /// Loads the scene of the stored stage.
    void Alivenow();

    /// The scene a death at this stored stage reloads, or -1 for none.
    static int revivalScene(int stage);
};

}  // namespace game
