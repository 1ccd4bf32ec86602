/*
 * Picks the scene that follows a video from the stored progress stage. `start` subscribes to the
 * player's end event, and the handler reads the stage at that moment, not at start, then maps it
 * to a scene number.
 */
#include "game/flow/Videotransit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/video/VideoPlayer.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Videotransit) {
    type.field("videoPlayer", &Videotransit::videoPlayer);
    type.field("allvids", &Videotransit::allvids);
}

void Videotransit::start() {
    if (!videoPlayer) videoPlayer = gameObject().getComponent<engine::VideoPlayer>();
    engine::VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    player->addEndHandler(*this, [this](engine::VideoPlayer& vp) { OnVideoEnd(vp); });
}

int Videotransit::sceneAfterVideo(int stage) {
    switch (stage) {
        case 1:
        case 6:
        case 9:
            return 3;
        case 11:
            return 12;
        case 12:
            return 0;
        default:
            // -1 is dropped by the caller's `scene >= 0` test. Stage 12 yields 0, a real scene, so
            // that test must keep the equality.
            return -1;
    }
}

void Videotransit::OnVideoEnd(engine::VideoPlayer&) {
    const int scene = sceneAfterVideo(Store::stage(world()));
    if (scene >= 0) world().loadScene(scene);
}

}  // namespace game
