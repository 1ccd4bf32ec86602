#pragma once
// The look probe's branch for objects tagged "CloseOpen": swinging doors, with or without a peek.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for swinging doors, with or without a peek.
struct SwingingDoorBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
