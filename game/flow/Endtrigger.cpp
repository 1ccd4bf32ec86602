/*
 * Copies a static arming flag to the collider each frame, so code elsewhere can arm the trigger
 * without a reference to it. Start clears the flag, so arming has to come after it.
 */
#include "game/flow/Endtrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(Endtrigger) {}

void Endtrigger::start() {
    boxCollider = gameObject().getComponent<engine::BoxCollider>();
    Activetrigger = false;
}

void Endtrigger::update() {
    if (engine::BoxCollider* box = boxCollider.get()) box->setEnabled(Activetrigger);
}

void Endtrigger::onTriggerEnter(engine::GameObject& other) {
    if (!other.compareTag("Player")) return;
    StoryData::Story = 8;
    goChase = true;
}

}  // namespace game
