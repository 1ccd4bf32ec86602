/*
 * Runs the stage 4 awakening in two steps. Goingplay raises the story step and sets a timer;
 * PlayScenematic then clears the scene, turns on the cinematic camera and hands over to the video
 * component.
 */
#include "game/flow/Awakeningtrigger.h"

#include <string>

#include "engine/core/Log.h"
#include "game/Visibility.h"
#include "game/flow/Disableall.h"
#include "game/flow/VideoScenematic.h"
#include "game/state/Store.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(Awakeningtrigger) {
    type.field("isGoingscenematic", &Awakeningtrigger::isGoingscenematic);
    type.field("cinematiccam", &Awakeningtrigger::cinematiccam);
    type.field("videoScenematic", &Awakeningtrigger::videoScenematic);
    type.field("disables", &Awakeningtrigger::disables);
    type.operation("Goingplay", &Awakeningtrigger::Goingplay);
    type.operation("PlayScenematic", &Awakeningtrigger::PlayScenematic);
}

void Awakeningtrigger::start() {
    Visibility::set(cinematiccam, false);
}

void Awakeningtrigger::Goingplay() {
    if (Store::stage(world()) != 4) return;
    ++StoryData::Story;
    // The operation is named by string, so this must match the name registered above.
    invoke("PlayScenematic", 5.f);
    engine::Log::write(std::to_string(StoryData::Story));
}

void Awakeningtrigger::PlayScenematic() {
    // Disabling comes first: were the camera also in that list, the next line would still leave it
    // on.
    if (Disableall* d = disables.get()) d->Disablefunction();
    Visibility::set(cinematiccam, true);
    if (VideoScenematic* v = videoScenematic.get()) v->Onplayscenematic();
}

}  // namespace game
