#pragma once
// The look probe's branch for objects tagged "Item": things to pick up: tools, papers, the toy, the phone.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for things to pick up: tools, papers, the toy, the phone.
struct ItemBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
