/*
 * Chooses the next scene from `StoryData::Story` as it stands at the call, so the story value has
 * to be in place before `Nextscene` runs.
 */
#include "game/flow/SceneIntro.h"

#include "engine/core/World.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(SceneIntro) {
    type.operation("Nextscene", &SceneIntro::Nextscene);
}

void SceneIntro::Nextscene() {
    world().loadScene(StoryData::Story != 0 ? 10 : 1);
}

}  // namespace game
