#pragma once
// The opening fade of a new game, and the back key that quits.

#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

/// Plays the opening fade and leads to the prologue; bound to a button and to fade events.
class Opendingfade : public engine::Component {
    NW_COMPONENT(Opendingfade)
  public:
    /// Sound started by the fade.
    engine::Ref<engine::AudioSource> rawl;
    /// Animation with the state "FadingOpen".
    engine::Ref<engine::Animator> anims;

    /// Quits when the back (escape) key goes down.
    void update() override;
    /// Plays "FadingOpen", locks and hides the cursor.
    void Go();
    /// Plays `rawl`.
    void Proceed();
    /// Loads the prologue, scene 11.
    void fadeout();
};

}  // namespace game
