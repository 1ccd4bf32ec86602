/*
 * Switches one mark between an empty and an installed look; the collider is on while the camera
 * and its button are hidden. start picks the look from the stored count, and CCTVonXmark installs
 * a camera during play.
 */
#include "game/items/PutCCTV.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/Counting.h"
#include "game/Visibility.h"
#include "game/items/CCTVcontrol.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"
#include "game/state/StoryData.h"

namespace game {

NW_REGISTER(PutCCTV) {
    type.field("cctv", &PutCCTV::cctv);
    type.field("UI_button", &PutCCTV::UI_button);
    type.field("boxCollider", &PutCCTV::boxCollider);
    type.operation("ActivateCCTV", &PutCCTV::ActivateCCTV);
    type.operation("DeactivateCCTV", &PutCCTV::DeactivateCCTV);
    type.operation("CCTVonXmark", &PutCCTV::CCTVonXmark);
}

void PutCCTV::start() {
    // The store holds one total, not which marks were used, so a stored 3 starts this mark empty.
    if (Store::getInt(world(), Keys::CCTV) == 4)
        ActivateCCTV();
    else
        DeactivateCCTV();
}

void PutCCTV::ActivateCCTV() {
    Visibility::set(cctv, true);
    if (boxCollider) boxCollider->setEnabled(false);
    Visibility::set(UI_button, true);
}

void PutCCTV::DeactivateCCTV() {
    Visibility::set(cctv, false);
    Visibility::set(UI_button, false);
    if (boxCollider) boxCollider->setEnabled(true);
}

void PutCCTV::CCTVonXmark() {
    ActivateCCTV();
    CCTVcontrol::completedCCTV = Counting::raised(CCTVcontrol::completedCCTV);
    // The count is shared by the marks, so whichever one brings it to 4 raises the story.
    if (CCTVcontrol::completedCCTV == 4) StoryData::Story = Counting::raised(StoryData::Story);
}

}  // namespace game
