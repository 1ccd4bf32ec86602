#pragma once
// The look probe's branch for objects tagged "Admin": the ghosts that can be answered or handed the stuffed
// toy, told apart by name.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for the ghosts that can be answered or handed the stuffed toy, told
/// apart by name.
struct AdminBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
