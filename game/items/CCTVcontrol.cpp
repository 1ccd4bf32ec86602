/*
 * Keeps the count of installed cameras in the store and runs the laptop's CCTV app. The count is
 * loaded at start and saved on each update, so other code only has to change the static field.
 * Opening and closing switch the holder, the panel and the views together, while Selectcamera
 * swaps the one view shown.
 */
#include "game/items/CCTVcontrol.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/Counting.h"
#include "game/Visibility.h"
#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"
#include "game/state/StoryData.h"

namespace game {

namespace {
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::CCTV, &CCTVcontrol::completedCCTV}};
    return keys;
}

// The view the app opens on, and the number of camera buttons.
constexpr int kFirstView = 3;
// Limits Selectcamera to 0 to 4. It is not derived from the size of cameras, so a sixth view would
// also need this number raised.
constexpr int kCameraButtons = 5;
}  // namespace

NW_REGISTER(CCTVcontrol) {
    type.field("cctvholder", &CCTVcontrol::cctvholder);
    type.field("cctvpanel", &CCTVcontrol::cctvpanel);
    type.field("cameras", &CCTVcontrol::cameras);
    type.operation("Save", &CCTVcontrol::Save);
    type.operation("CCTVapp", &CCTVcontrol::CCTVapp);
    type.operation("CCTVclose", &CCTVcontrol::CCTVclose);
    type.operation("Selectcamera", &CCTVcontrol::Selectcamera);
}

void CCTVcontrol::start() {
    // Has to come before the first Save, which would otherwise write the field's current value, 0
    // in a fresh run, over the stored count.
    heldKeys().load(world());
    engine::Log::write(std::to_string(completedCCTV.get()) + "CCTV");
    Visibility::setAll(cameras, false);
    Visibility::set(cctvpanel, false);
    Visibility::set(cctvholder, false);
}

void CCTVcontrol::update() {
    Save();
}

void CCTVcontrol::Save() {
    heldKeys().save(world());
}

void CCTVcontrol::CCTVapp() {
    // The test reads the stage from the store, but the raise goes to the shared story field.
    if (Store::stage(world()) == 3) StoryData::Story = Counting::raised(StoryData::Story);
    // Writes the camera count only; the story step raised above is not in this holder's table.
    Save();
    Visibility::set(cctvholder, true);
    Visibility::set(cctvpanel, true);
    Visibility::showOnly(cameras, kFirstView);
}

void CCTVcontrol::CCTVclose() {
    Visibility::set(cctvholder, false);
    Visibility::set(cctvpanel, false);
    Visibility::setAll(cameras, false);
}

void CCTVcontrol::Selectcamera(int i) {
    // An index outside the range returns before showOnly, so the view on screen stays.
    if (i < 0 || i >= kCameraButtons) return;
    Visibility::showOnly(cameras, i);
}

}  // namespace game
