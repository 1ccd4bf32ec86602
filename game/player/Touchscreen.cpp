#include "game/player/Touchscreen.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

NW_REGISTER(Touchscreen) {
    type.field("TouchDist", &Touchscreen::TouchDist);
    type.field("PointerOld", &Touchscreen::PointerOld);
    type.field("touchID", &Touchscreen::touchID);
    type.field("Pressed", &Touchscreen::Pressed);
    type.operation("TouchBegin", &Touchscreen::TouchBegin);
    type.operation("TouchEnd", &Touchscreen::TouchEnd);
}

namespace {
// Two screen points are the same when their squared distance is below this.
constexpr float kSamePoint = 1e-10f;

bool same(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return glm::dot(d, d) < kSamePoint;
}
}  // namespace

void Touchscreen::TouchBegin(const engine::PointerEvent& baseEvent) {
    if (const engine::Input* input = world().system<engine::Input>()) {
        for (int i = 0; i < input->touchCount(); ++i) {
            if (same(input->touch(i).position, baseEvent.position)) {
                touchID = i;
                break;
            }
        }
    }
    Pressed = true;
    PointerOld = baseEvent.position;
}

void Touchscreen::TouchEnd() {
    Pressed = false;
    touchID = -1;
}

void Touchscreen::onDisable() {
    // Its pointer-up will not reach a hidden pad, and Look would keep turning by the last delta.
    TouchEnd();
    TouchDist = engine::Vec2(0.f);
}

void Touchscreen::update() {
    const engine::Input* input = world().system<engine::Input>();
    const int touches = input ? input->touchCount() : 0;
    if (!Pressed || touchID == -1 || touchID >= touches) {
        TouchDist = engine::Vec2(0.f);
        return;
    }
    // A finger that landed exactly on (0, 0) reads as no position: the pad waits.
    if (same(PointerOld, engine::Vec2(0.f))) return;
    const engine::Vec2 now = input->touch(touchID).position;
    TouchDist = PointerOld - now;
    PointerOld = now;
}

}  // namespace game
