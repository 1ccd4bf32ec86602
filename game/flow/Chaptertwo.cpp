/*
 * Turns one camera set on and the other off, once at start, from a single stage test. The marker
 * components are enabled or disabled in place, while the grid and camera are switched as whole
 * objects.
 */
#include "game/flow/Chaptertwo.h"

#include "game/Visibility.h"
#include "game/player/Iphonerecognition.h"
#include "game/player/MultipleTargetIndicator.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Chaptertwo) {
    type.field("maincam", &Chaptertwo::maincam);
    type.field("screengrid", &Chaptertwo::screengrid);
    type.field("multipleTargetIndicator", &Chaptertwo::multipleTargetIndicator);
    type.field("iphonerecognition", &Chaptertwo::iphonerecognition);
}

void Chaptertwo::start() {
    const bool stageNine = Store::stage(world()) == 9;
    if (Iphonerecognition* phone = iphonerecognition.get()) phone->setEnabled(stageNine);
    // The negated flag keeps both marker components from being enabled together.
    if (MultipleTargetIndicator* markers = multipleTargetIndicator.get()) markers->setEnabled(!stageNine);
    Visibility::set(screengrid, stageNine);
    Visibility::set(maincam, !stageNine);
}

}  // namespace game
