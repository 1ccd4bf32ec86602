#pragma once
// The voice answers of a ghost the player talks to.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// Plays one of two answer clips over whatever the ghost's source is playing.
class GhostSound : public engine::Component {
    NW_COMPONENT(GhostSound)
  public:
    std::shared_ptr<engine::AudioClip> clip1;
    std::shared_ptr<engine::AudioClip> clip2;
    /// The audio source on this object, found at creation.
    engine::Ref<engine::AudioSource> audioSource;

    /// Finds the audio source on this object.
    void start() override;
    /// Plays clip1 once.
    void ResponseOne();
    /// Plays clip2 once.
    void ResponseTwo();
};

}  // namespace game
