#pragma once
// The look probe's branch for objects tagged "HouseDoor": the exit of the home, which answers by stage.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for the exit of the home, which answers by stage.
struct HouseDoorBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
