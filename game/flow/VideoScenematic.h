#pragma once
// The awakening cinematic: its end leads to the hospital at stage 5.

#include "engine/core/TypeRegistry.h"

namespace engine {
class VideoPlayer;
}

namespace game {

/// Armed by `Awakeningtrigger`; loads scene 4 when its video ends at stage 5.
class VideoScenematic : public engine::Component {
    NW_COMPONENT(VideoScenematic)
  public:
    /// The video followed; the player on the own object when empty.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    /// Not used by the code.
    int allvids = 0;

    /// Listens to the end of the video (each call adds one more listener).
    void Onplayscenematic();
    /// Loads scene 4 when the stored stage is 5.
    void OnVideoEnd(engine::VideoPlayer& vp);
};

}  // namespace game
