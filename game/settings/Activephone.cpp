/*
 * Switches a phone object and the box collider on this object by story step, stored stage and the
 * shared signaltoint flag. start sets both once, update then decides the collider alone, and Entry
 * moves the story on.
 */
#include "game/settings/Activephone.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/Visibility.h"
#include "game/state/Store.h"
#include "game/state/StoryData.h"

namespace game {

namespace {
constexpr int kPhoneStage = 9;
constexpr int kLastStage = 11;  // above it the game is finished and the door always opens
}  // namespace

NW_REGISTER(Activephone) {
    type.field("phone", &Activephone::phone);
    type.operation("Entry", &Activephone::Entry);
}

void Activephone::start() {
    engine::Log::write(std::to_string(Store::stage(world())));
    boxcol = gameObject().getComponent<engine::BoxCollider>();
    const bool phoneStage = StoryData::Story == kPhoneStage;
    const bool pickedUp = signaltoint != 0;
    if (boxcol) boxcol->setEnabled(phoneStage && pickedUp);
    Visibility::set(phone, phoneStage && !pickedUp);
}

void Activephone::update() {
    // Replaces the state set in start, without regard to Story: with the flag at 0, stage 11 keeps
    // the collider off and stage 12 turns it on.
    if (boxcol) boxcol->setEnabled(Store::stage(world()) > kLastStage || signaltoint == 1);
}

void Activephone::Entry() {
    StoryData::Story = 10;
}

}  // namespace game
