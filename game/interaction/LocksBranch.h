#pragma once
// The look probe's branch for objects tagged "Locks": lockers and padlocks.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for lockers and padlocks.
struct LocksBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
