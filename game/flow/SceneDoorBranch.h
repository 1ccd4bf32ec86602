#pragma once
// The look probe's branch for objects tagged "Door": scene doors, which lead by their destination code.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for scene doors, which lead by their destination code.
struct SceneDoorBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
