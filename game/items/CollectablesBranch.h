#pragma once
// The look probe's branch for objects tagged "Collectables": the collectable disks.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for the collectable disks.
struct CollectablesBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
