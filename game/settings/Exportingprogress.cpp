/*
 * Shows the install offers and fills a bar once one is pressed. start() picks the visible offer
 * from stored values, Clicks() raises the static isUpdating flag, and update() advances the bar
 * until completeInstall() lowers the flag and hides bar and offers. The outcome leaves through
 * Datamanager's static fields; nothing is written to the store here.
 */
#include "game/settings/Exportingprogress.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Visibility.h"
#include "game/settings/Datamanager.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
// With progressmax at its default of 100, a bar starting from 0 fills in 100 / 5 = 20 seconds.
constexpr float kInstallRate = 5.f;  // progress per second of game time
}

NW_REGISTER(Exportingprogress) {
    type.field("progress", &Exportingprogress::progress);
    type.field("textpro", &Exportingprogress::textpro);
    type.field("progressimage", &Exportingprogress::progressimage);
    type.field("progressfloat", &Exportingprogress::progressfloat);
    type.field("progressmax", &Exportingprogress::progressmax);
    type.field("apk", &Exportingprogress::apk);
    type.operation("Clicks", &Exportingprogress::Clicks);
}

void Exportingprogress::setOfferInteractable(int index, bool interactable) const {
    // A list shorter than expected or an empty slot is skipped, so start() and Clicks() can pass
    // fixed indices.
    if (index < 0 || index >= static_cast<int>(apk.size())) return;
    engine::GameObject* offer = apk[static_cast<size_t>(index)].get();
    if (engine::Button* button = offer ? offer->getComponent<engine::Button>() : nullptr)
        button->interactable = interactable;
}

void Exportingprogress::start() {
    const int installed = Store::getInt(world(), Keys::Updt);
    engine::Log::write(std::to_string(installed));
    setOfferInteractable(0, true);
    // An APK value other than 0, 1 or 2 leaves the offers' visibility as it was.
    switch (Store::getInt(world(), Keys::APK)) {
        case 0:
            Visibility::setAll(apk, false);
            break;
        case 1:
            // A nonzero "Updt" means the first offer was already taken, so it stays hidden.
            if (installed != 0)
                Visibility::setAll(apk, false);
            else
                Visibility::showOnly(apk, 0);
            break;
        case 2:
            Visibility::showOnly(apk, 1);
            break;
        default:
            break;
    }
    Visibility::set(progress, false);
}

void Exportingprogress::update() {
    if (!isUpdating) return;
    Visibility::set(progress, true);
    progressfloat += kInstallRate * world().time().deltaTime;
    // A progressmax of 0 would divide by zero, so the bar shows full and the check below completes
    // the install in the same frame.
    if (engine::Image* bar = progressimage.get())
        bar->setFillAmount(progressmax > 0.f ? progressfloat / progressmax : 1.f);
    if (progressfloat >= progressmax) completeInstall();
}

void Exportingprogress::completeInstall() {
    Visibility::set(progress, false);
    isUpdating = false;
    Datamanager::Done = 1;
    // The second offer (APK 2) sets Done alone.
    if (Store::getInt(world(), Keys::APK) == 1) Datamanager::newupdates = 1;
    Visibility::setAll(apk, false);
}

void Exportingprogress::Clicks(int i) {
    isUpdating = true;
    if (i == 0 || i == 1) setOfferInteractable(i, false);
}

}  // namespace game
