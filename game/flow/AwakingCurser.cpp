/*
 * Writes one flag to the input state as both lock mode and visibility, so the two agree after each
 * call. A later change of cursershown takes effect only when Trigering runs again.
 */
#include "game/flow/AwakingCurser.h"

#include "engine/input/Input.h"

namespace game {

NW_REGISTER(AwakingCurser) {
    type.field("cursershown", &AwakingCurser::cursershown);
    type.operation("Trigering", &AwakingCurser::Trigering);
}

void AwakingCurser::start() {
    Trigering();
}

void AwakingCurser::Trigering() {
    engine::Input& input = engine::Input::of(world());
    input.cursorLockState = cursershown ? engine::CursorLockMode::None : engine::CursorLockMode::Locked;
    input.cursorVisible = cursershown;
}

}  // namespace game
