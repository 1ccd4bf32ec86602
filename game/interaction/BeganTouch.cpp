/*
 * Looks through this frame's touches for one that began inside a screen rectangle and is not
 * covered by a higher canvas. Cover is judged by comparing the sorting order of the topmost widget
 * under the touch with that of the rectangle's own canvas.
 */
#include "game/interaction/BeganTouch.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool BeganTouch::inside(const engine::World& world, const engine::RectTransform* area) {
    if (!area) return false;
    const engine::Input* input = world.system<engine::Input>();
    if (!input) return false;
    for (const engine::Touch& touch : input->touches())
        if (area->containsScreenPoint(touch.position) && touch.phase == engine::TouchPhase::Began &&
            !takenByAScreenAbove(world, *area, touch.position))
            return true;
    return false;
}

namespace {
int drawOrderOf(const engine::RectTransform* rect) {
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // A rectangle without a canvas, or no rectangle at all, counts as order 0.
    return canvas ? canvas->sortingOrder : 0;
}
}  // namespace

bool BeganTouch::takenByAScreenAbove(const engine::World& world, const engine::RectTransform& area,
                                     engine::Vec2 at) {
    // The HUD's own widgets over the area (the pad, the action button) leave the touch to it.
    const engine::EventSystem* events = world.system<engine::EventSystem>();
    const engine::GameObject* top = events ? events->topmostTargetAt(world, at) : nullptr;
    // Strictly greater: for an area at order 5, a widget at 5 leaves the touch to it and one at 6
    // takes it.
    return top && drawOrderOf(top->getComponent<engine::RectTransform>()) > drawOrderOf(&area);
}

}  // namespace game
