/*
 * Loads scene 4 when a video ends while the stored stage is 5. `Onplayscenematic` attaches the end
 * handler and does not itself start playback, so it has to run before the video ends.
 */
#include "game/flow/VideoScenematic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/video/VideoPlayer.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(VideoScenematic) {
    type.field("videoPlayer", &VideoScenematic::videoPlayer);
    type.field("allvids", &VideoScenematic::allvids);
    type.operation("Onplayscenematic", &VideoScenematic::Onplayscenematic);
}

void VideoScenematic::Onplayscenematic() {
    // A player bound in the scene takes precedence over the one on this object.
    if (!videoPlayer) videoPlayer = gameObject().getComponent<engine::VideoPlayer>();
    engine::VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    player->addEndHandler(*this, [this](engine::VideoPlayer& vp) { OnVideoEnd(vp); });
}

void VideoScenematic::OnVideoEnd(engine::VideoPlayer&) {
    // The stage is read when the video ends, not when the handler was attached.
    if (Store::stage(world()) == 5) world().loadScene(4);
}

}  // namespace game
