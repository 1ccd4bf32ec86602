#pragma once
// The scene director: spawn points by the door used, the transition sound, and the scene
// load that ends a door's transition.

#include <memory>
#include <vector>

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// One per playable scene; holds `Whatscene` under "Panel".
class SceneOperator : public engine::Component {
    NW_COMPONENT(SceneOperator)
  public:
    /// Transition sounds: 0 ladder-type, 1 ordinary.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    /// Ladder-type sound for destination 5; may be empty.
    std::shared_ptr<engine::AudioClip> extra;
    /// Kind of the scene door last looked at (true: ladder-type).
    static inline engine::ClassField<bool> isLadder{false};
    /// Whether the chasing ghosts may hunt.
    static inline engine::ClassField<bool> forenemies{false};
    /// Destination code 0 to 7 of the last scene door touched.
    static inline engine::ClassField<int> Whatscene{0};
    /// Spawn point of the next scene: 0 first, 1 second.
    static inline engine::ClassField<int> post{0};
    /// The player's body.
    engine::ObjectRef trans;
    /// The camera.
    engine::ObjectRef cam;
    /// The camera's follow target.
    engine::ObjectRef camfollow;
    /// Animation controller (not used by the code).
    engine::Ref<engine::Animator> anims;
    /// The scene's initial value for `forenemies`.
    bool isopening = false;
    /// Whether the player is placed at a spawn point at creation.
    bool openingtranform = true;
    /// Camera spawn points for `post` 0 and 1.
    engine::ObjectRef cameraport1;
    engine::ObjectRef cameraport2;
    /// Player spawn points for `post` 0 and 1.
    engine::ObjectRef port1;
    engine::ObjectRef port2;
    /// Source of the transition sound: the one on the director's own object.
    engine::Ref<engine::AudioSource> transound;

    /// Resets `forenemies` and places the player by `post`.
    void awake() override;
    /// Loads `Whatscene` and takes the own audio source.
    void start() override;
    /// Writes `Whatscene` under "Panel".
    void update() override;

    /// Plays the transition sound for the door kind (an event of the transition animation).
    void Playsound();
    /// Loads the scene of the stored destination (the transition animation's closing event).
    void OutCemitery();
    /// Loads the home, scene 3.
    void Openning();

    /// The scene a destination code leads to, or -1 for none.
    static int destinationScene(int destination);

  private:
    void place(const engine::ObjectRef& body, const engine::ObjectRef& camera) const;
    void playClip(const std::shared_ptr<engine::AudioClip>& clip) const;
};

}  // namespace game
