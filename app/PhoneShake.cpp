/*
 * Plays a countdown of side-to-side jolts into the input, one reading per frame, and leaves the
 * acceleration untouched once it has run out.
 */
#include "app/PhoneShake.h"

#include "engine/input/Input.h"

namespace app {

std::optional<engine::Vec3> PhoneShake::nextReading() {
    if (framesLeft_ <= 0) return std::nullopt;
    --framesLeft_;
    // The last reading is rest: from 3 frames left, x goes -3, 3, then 0.
    if (framesLeft_ == 0) return engine::Vec3(0.f, -1.f, 0.f);
    return framesLeft_ % 2 ? engine::Vec3(3.f, 0.f, 0.f) : engine::Vec3(-3.f, 0.f, 0.f);
}

void PhoneShake::beforeFrame(engine::Input& input) {
    if (const std::optional<engine::Vec3> g = nextReading()) input.setAcceleration(*g);
}

}  // namespace app
