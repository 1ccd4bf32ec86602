#pragma once
// The first-person controller: walks the character controller by its input's move, with
// gravity and jumps of its own, and turns the view by its input's look in the late step.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class CharacterController;
class FirstPersonInput;

/// Walking and looking of a first-person player. Needs a CharacterController and a
/// FirstPersonInput on its own object; the view pitches the camera target, the body yaws.
class FirstPersonController : public Component {
    NW_COMPONENT(FirstPersonController)
  public:
    /// Walking speed, metres a second.
    float moveSpeed = 2.f;
    /// Speed while sprint is held.
    float sprintSpeed = 4.f;
    /// How fast the speed follows what the stick asks, metres a second per second.
    float acceleration = 20.f;
    /// Height of a jump, metres.
    float jumpHeight = 1.f;
    /// Gravity of its own, metres a second per second (negative pulls down).
    float gravity = -15.f;
    /// Fastest fall, metres a second.
    float terminalVelocity = 50.f;

    /// Look sensitivity: degrees per look unit and second.
    float RotationSpeed = 1.f;
    /// Sensitivity used while PauseRotate is set.
    float Stoprotation = 0.f;
    /// Set while a panel freezes the view.
    bool PauseRotate = false;
    /// Highest and lowest pitch, degrees (negative looks up).
    float TopClamp = 90.f;
    float BottomClamp = -90.f;
    /// The object that pitches with the view (the camera, or what it follows).
    ObjectRef cameraTarget;

    /// Pitch of the camera target in degrees, kept between frames.
    float pitch = 0.f;
    /// Standing on ground after this frame's move.
    bool grounded = false;

    /// Finds the character controller and the input on the own object.
    void start() override;
    /// Gravity, jump, then the walk of this frame.
    void update() override;
    /// The view rotation, once every per-frame step has run.
    void lateUpdate() override;

    /// Speed across the ground of this frame's walk (before walls stop it).
    float horizontalSpeed() const { return speed_; }
    /// Vertical velocity it applies, metres a second.
    float verticalVelocity() const { return verticalVelocity_; }

  private:
    void applyGravityAndJump(FirstPersonInput& input, float dt);
    Vec3 walkDisplacement(const FirstPersonInput& input, float dt);
    void rotateView(const FirstPersonInput& input);

    Ref<CharacterController> body_;
    Ref<FirstPersonInput> input_;
    float speed_ = 0.f;
    float verticalVelocity_ = 0.f;
};

}  // namespace engine
