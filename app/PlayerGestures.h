#pragma once
// Where the runner's player gestures land and what its player expectations measure: the
// movement stick's centre, the finger's offset for a push, the player's distance and facing.

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace app {

/// A push of the movement stick: where the finger lands and where it moves to, in pixels.
struct StickPush {
    engine::Vec2 landing{0.f};
    engine::Vec2 held{0.f};
};

/// Geometry of the gestures and expectations on the player.
class PlayerGestures {
  public:
    /// The push of the first visible movement stick by a displacement in stick radii (1 is
    /// the rim): the finger lands on the base's centre (or the stick's own centre when the
    /// base lies outside it) and moves by the displacement. Nothing when no stick is visible.
    static std::optional<StickPush> stickPush(engine::World& world, engine::Vec2 radii);
    /// Turns the player so that the camera centres the target: yaw on the camera's top-level
    /// object when it has one, pitch on the camera.
    static void turnToward(engine::Camera& camera, const engine::GameObject& target);
    /// Puts the player (the camera's top-level object) the given metres from the target, on the
    /// side it came from, at the target's height, and turns it toward the target.
    static void standBeside(engine::Camera& camera, const engine::GameObject& target, float metres);
    /// Metres from the main camera to the object.
    static float distance(const engine::Camera& camera, const engine::GameObject& object);
    /// Degrees between the main camera's forward and the direction to the object.
    static float degreesOff(const engine::Camera& camera, const engine::GameObject& object);
};

}  // namespace app
