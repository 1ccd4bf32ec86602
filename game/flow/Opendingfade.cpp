/*
 * Splits an opening fade into three independent steps: start the animation, start the sound, load
 * the next scene. The steps do not call each other, so their order comes from whatever invokes the
 * registered operations.
 */
#include "game/flow/Opendingfade.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

NW_REGISTER(Opendingfade) {
    type.field("rawl", &Opendingfade::rawl);
    type.field("anims", &Opendingfade::anims);
    type.operation("Go", &Opendingfade::Go);
    type.operation("Proceed", &Opendingfade::Proceed);
    type.operation("fadeout", &Opendingfade::fadeout);
}

void Opendingfade::update() {
    if (engine::Input::of(world()).keyDown("escape")) world().quit();
}

// The cursor is locked and hidden even when `anims` is empty, since only the play call depends on
// it.
void Opendingfade::Go() {
    if (engine::Animator* a = anims.get()) a->play("FadingOpen");
    engine::Input& input = engine::Input::of(world());
    input.cursorLockState = engine::CursorLockMode::Locked;
    input.cursorVisible = false;
}

void Opendingfade::Proceed() {
    if (engine::AudioSource* source = rawl.get()) source->play();
}

void Opendingfade::fadeout() {
    world().loadScene(11);
}

}  // namespace game
