#include "game/interaction/BeganTouch.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool BeganTouch::inside(const engine::World& world, const engine::RectTransform* area) {
    if (!area) return false;
    const engine::Input* input = world.system<engine::Input>();
    if (!input) return false;
    for (const engine::Touch& touch : input->touches())
        if (area->containsScreenPoint(touch.position) && touch.phase == engine::TouchPhase::Began)
            return true;
    return false;
}

}  // namespace game
