#pragma once
// Shows a "calling" object while a conversation plays.

#include "engine/core/TypeRegistry.h"

namespace engine {
class AudioSource;
}

namespace game {

/// Shows `calling` at creation and hides it in any frame its audio is not playing.
class Endconvo : public engine::Component {
    NW_COMPONENT(Endconvo)
  public:
    /// The conversation.
    engine::Ref<engine::AudioSource> audioSource;
    /// Shown while the conversation plays.
    engine::ObjectRef calling;

    /// Shows `calling`.
    void start() override;
    /// Hides `calling` once the audio is not playing.
    void update() override;
};

}  // namespace game
