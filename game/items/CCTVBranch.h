#pragma once
// The look probe's branch for objects tagged "CCTV": the camera supply and the X marks on the ceiling.

namespace engine {
class GameObject;
}

namespace game {

class Interact;

/// What the look probe shows and does for the camera supply and the X marks on the ceiling.
struct CCTVBranch {
    /// Runs in the frame in which such an object is under the look ray.
    static void run(Interact& probe, engine::GameObject& target);
};

}  // namespace game
