/*
 * Lays out a label's rectangle once in start(), then enables or disables the label every frame
 * from the stored "SourceUpdate" value.
 */
#include "game/settings/Textalign.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

NW_REGISTER(Textalign) {
    type.field("targetText", &Textalign::targetText);
    type.field("targetImage", &Textalign::targetImage);
    type.field("isvisible", &Textalign::isvisible);
    type.field("isnotfacetext", &Textalign::isnotfacetext);
}

void Textalign::start() {
    if (engine::Image* image = targetImage.get())
        imageRect_ = image->gameObject().getComponent<engine::RectTransform>();
    engine::Label* label = targetText.get();
    auto* rect = label ? label->gameObject().getComponent<engine::RectTransform>() : nullptr;
    // Without a label or its rectangle there is nothing to lay out.
    if (!rect) return;
    rect->anchorMin = engine::Vec2(0.f, 0.f);
    rect->anchorMax = engine::Vec2(15.f, 0.f);
    rect->pivot = engine::Vec2(0.f, 0.f);
    // Anchors and pivot are set for both kinds of text; position and size change only for an
    // update text.
    if (!isnotfacetext) {
        rect->anchoredPosition = engine::Vec2(0.f, -1.f);
        rect->sizeDelta = engine::Vec2(1.f, 0.f);
    }
}

void Textalign::update() {
    const int installed = Store::getInt(world(), Keys::SourceUpdate);
    // A stored value other than 0 or 1 leaves isvisible at its last state, at first the one set in
    // the scene.
    if (installed == 0) isvisible = false;
    if (installed == 1) isvisible = true;
    if (engine::Label* label = targetText.get()) label->setEnabled(isnotfacetext || isvisible);
}

}  // namespace game
