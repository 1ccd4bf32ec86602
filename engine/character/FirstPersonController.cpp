/*
 * Turns the requests in FirstPersonInput into movement of the CharacterController and rotation of
 * the view. Each update works out the vertical velocity, then the walk, joins both into one
 * displacement and moves the body once; the ground contact found by that move decides the next
 * frame's gravity and jump. lateUpdate turns the view afterwards, so a frame's walk uses the
 * heading left by the previous frame's look.
 */
#include "engine/character/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/character/FirstPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"

namespace engine {

NW_REGISTER(FirstPersonController) {
    type.field("moveSpeed", &FirstPersonController::moveSpeed);
    type.field("sprintSpeed", &FirstPersonController::sprintSpeed);
    type.field("acceleration", &FirstPersonController::acceleration);
    type.field("jumpHeight", &FirstPersonController::jumpHeight);
    type.field("gravity", &FirstPersonController::gravity);
    type.field("terminalVelocity", &FirstPersonController::terminalVelocity);
    type.field("RotationSpeed", &FirstPersonController::RotationSpeed);
    type.field("Stoprotation", &FirstPersonController::Stoprotation);
    type.field("PauseRotate", &FirstPersonController::PauseRotate);
    type.field("TopClamp", &FirstPersonController::TopClamp);
    type.field("BottomClamp", &FirstPersonController::BottomClamp);
    type.field("cameraTarget", &FirstPersonController::cameraTarget);
    type.field("pitch", &FirstPersonController::pitch);
}

namespace {
// Downward speed kept while grounded, so that the next move presses onto the floor.
constexpr float kGroundedFall = -2.f;
// Squared look length below which the view holds still.
constexpr float kDeadLook = 0.01f;
}  // namespace

void FirstPersonController::start() {
    body_ = gameObject().getComponent<CharacterController>();
    input_ = gameObject().getComponent<FirstPersonInput>();
}

void FirstPersonController::update() {
    CharacterController* body = body_.get();
    FirstPersonInput* input = input_.get();
    if (!body || !input) return;
    const float dt = world().time().deltaTime;
    // Returning before the jump is handled keeps a request made while time stands still.
    if (dt <= 0.f) return;
    // Comes first because the displacement below uses the velocity it sets; it reads grounded as
    // the last move left it.
    applyGravityAndJump(*input, dt);
    Vec3 displacement = walkDisplacement(*input, dt);
    displacement.y = verticalVelocity_ * dt;
    // On the way down a slope or a step, press onto the ground instead of walking off into
    // the air: as far down as the steepest floor or a step asks for, whichever is more.
    if (grounded && verticalVelocity_ <= 0.f) {
        // A jump has made the velocity positive and skips this. Sprinting at 4 with dt 0.02 gives
        // across = 0.08; a slope limit of 45 degrees then asks for 0.08 down, more than the 0.046
        // from gravity at its default. The clamp to 89 keeps the tangent finite.
        const float across = std::hypot(displacement.x, displacement.z);
        const float slope = std::tan(glm::radians(std::clamp(body->slopeLimit, 0.f, 89.f)));
        displacement.y = std::min(displacement.y, -std::max(across * slope, 0.f));
    }
    body->move(displacement);
    grounded = body->isGrounded();
    // Bumping the head ends the rise.
    if ((body->collisionFlags() & CollidedAbove) && verticalVelocity_ > 0.f) verticalVelocity_ = 0.f;
}

void FirstPersonController::applyGravityAndJump(FirstPersonInput& input, float dt) {
    if (grounded) {
        // Without this reset the fall speed would build up while standing, and stepping off a
        // ledge would begin with a plunge.
        if (verticalVelocity_ < 0.f) verticalVelocity_ = kGroundedFall;
        // Launch speed that gravity uses up at jumpHeight, v = sqrt(2gh): height 1 and gravity -15
        // give about 5.48. The conditions keep the root real.
        if (input.jump && jumpHeight > 0.f && gravity < 0.f)
            verticalVelocity_ = std::sqrt(jumpHeight * -2.f * gravity);
    }
    // A jump is asked for once; in the air it is dropped rather than kept for the landing.
    input.jump = false;
    // Limits only the fall; the absolute value lets terminalVelocity be given with either sign.
    verticalVelocity_ = std::max(verticalVelocity_ + gravity * dt, -std::abs(terminalVelocity));
}

Vec3 FirstPersonController::walkDisplacement(const FirstPersonInput& input, float dt) {
    const float length = glm::length(input.move);
    const bool moving = std::isfinite(length) && length > 0.f;
    // With analogMovement a move of length 0.4 walks at 0.4 of the speed, and lengths above 1
    // count as 1.
    const float magnitude = !moving ? 0.f : input.analogMovement ? std::min(length, 1.f) : 1.f;
    const float target = (input.sprint ? sprintSpeed : moveSpeed) * magnitude;
    const float change = std::abs(acceleration) * dt;
    // The speed changes by at most acceleration * dt: at 20 and dt 0.02 that is 0.4, so reaching 2
    // from rest takes five frames. Zero or negative acceleration jumps straight to the target.
    speed_ = acceleration <= 0.f ? target : std::clamp(target, speed_ - change, speed_ + change);
    // The body stops at once while speed_ runs down over the next frames; a move resumed before it
    // reaches 0 continues from what is left.
    if (!moving) return Vec3(0.f);
    const Vec2 direction = input.move / length;
    const Transform& t = transform();
    Vec3 along = t.right() * direction.x + t.forward() * direction.y;
    // Flattened and then normalised again, so that a tilted body does not walk slower.
    along.y = 0.f;
    const float flat = glm::length(along);
    return flat > 0.f ? along / flat * (speed_ * dt) : Vec3(0.f);
}

void FirstPersonController::lateUpdate() {
    if (const FirstPersonInput* input = input_.get()) rotateView(*input);
}

void FirstPersonController::rotateView(const FirstPersonInput& input) {
    const Vec2 look = input.look;
    // The limit is on the squared length, so looks shorter than 0.1 are ignored.
    if (!std::isfinite(look.x) || !std::isfinite(look.y) || glm::dot(look, look) < kDeadLook) return;
    const float speed = PauseRotate ? Stoprotation : RotationSpeed;
    // Mouse look is already a change for this frame, so it is not scaled by time; other schemes
    // are treated as a rate: a look of 100 at speed 1 and dt 0.02 turns 2 degrees.
    const float k = input.controlScheme == "KeyboardMouse" ? 1.f : world().time().deltaTime;
    pitch += look.y * speed * k;
    if (pitch < -360.f) pitch += 360.f;
    if (pitch > 360.f) pitch -= 360.f;
    // std::clamp needs its bounds in order, so the limits are sorted and may be set either way
    // round.
    pitch = std::clamp(pitch, std::min(BottomClamp, TopClamp), std::max(BottomClamp, TopClamp));
    if (GameObject* target = cameraTarget.get())
        target->transform().setLocalEulerAngles(Vec3(pitch, 0.f, 0.f));
    const float yaw = -look.x * speed * k;
    Transform& body = transform();
    // Multiplying on the right turns the body about its own up axis. Pitch goes to the camera
    // target instead, which keeps it out of the walking direction.
    body.setLocalRotation(body.localRotation() * glm::angleAxis(glm::radians(yaw), Vec3(0.f, 1.f, 0.f)));
}

}  // namespace engine
