#pragma once
// The end of a video in the video scene leads on by the stored progress stage.

#include "engine/core/TypeRegistry.h"

namespace engine {
class VideoPlayer;
}

namespace game {

/// Loads the next scene when its video ends: stage 1, 6, 9 → 3; 11 → 12; 12 → 0.
class Videotransit : public engine::Component {
    NW_COMPONENT(Videotransit)
  public:
    /// The video followed; the player on the own object when empty.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    /// Not used by the code.
    int allvids = 0;

    /// Listens to the end of the video.
    void start() override;
    /// Loads the scene of the stored stage.
    void OnVideoEnd(engine::VideoPlayer& vp);

    /// The scene loaded when a video ends at a stage, or -1 for none.
    static int sceneAfterVideo(int stage);
};

}  // namespace game
