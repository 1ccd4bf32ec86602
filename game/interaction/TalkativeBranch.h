#pragma once
// The look probe's branch for objects tagged "Talkobj": inspectable objects and the bed.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for inspectable objects and the bed.
struct TalkativeBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
