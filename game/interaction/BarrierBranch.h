#pragma once
// The look probe's branch for objects tagged "Allowing": barriers that open with a chosen tool in the hand.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for barriers that open with a chosen tool in the hand.
struct BarrierBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
