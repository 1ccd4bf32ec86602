/*
 * Moves the story on when something enters the trigger. The step is written before the tag test,
 * so it precedes the scene load.
 */
#include "game/flow/Goingsecond.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(Goingsecond) {
    type.operation("Callvideo", &Goingsecond::Callvideo);
}

void Goingsecond::onTriggerEnter(engine::GameObject& other) {
    StoryData::Story = 11;
    if (other.compareTag("Player")) world().loadScene(2);
}

void Goingsecond::Callvideo() {}

}  // namespace game
