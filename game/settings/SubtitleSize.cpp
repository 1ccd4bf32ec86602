/*
 * Rescales a label's font every frame from the size it had in start().
 */
#include "game/settings/SubtitleSize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/settings/Datasettings.h"

namespace game {

NW_REGISTER(SubtitleSize) {
    type.field("label", &SubtitleSize::label);
}

void SubtitleSize::start() {
    if (!label) label = gameObject().getComponent<engine::Label>();
    if (engine::Label* l = label.get()) authoredSize_ = l->fontSize;
}

void SubtitleSize::update() {
    // Scaling the authored size, not the current one, keeps the factor from compounding: 20 at 1.5
    // stays 30.
    if (engine::Label* l = label.get())
        l->fontSize = authoredSize_ * Datasettings::subtitleScale(Datasettings::subtitleSize);
}

}  // namespace game
