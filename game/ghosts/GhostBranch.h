#pragma once
// The look probe's branch for objects tagged "Interactable": a ghost that only remarks and answers the Q and
// R keys.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for a ghost that only remarks and answers the Q and R keys.
struct GhostBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
