#include "game/ghosts/Noise.h"

#include "engine/character/FirstPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Image.h"

namespace game {

NW_REGISTER(Noise) {
    type.field("noisemeter", &Noise::noisemeter);
    type.field("maxnoise", &Noise::maxnoise);
    type.field("noisebar", &Noise::noisebar);
    type.field("characterController", &Noise::characterController);
    type.field("_input", &Noise::_input);
    type.operation("NoiseWalking", &Noise::NoiseWalking);
    type.operation("NoiseRunning", &Noise::NoiseRunning);
}

namespace {
// Noise a second: the drain, and the footfalls walking and running.
constexpr float kDrain = 2.f, kWalking = 3.f, kRunning = 8.f;
// Slower than this the player is standing.
constexpr float kStill = 0.1f;
}  // namespace

void Noise::start() {
    Chase = false;
}

void Noise::update() {
    const float dt = world().time().deltaTime;
    noisemeter -= kDrain * dt;
    if (noisemeter >= maxnoise) {
        Chase = true;
        noisemeter = maxnoise;
    }
    if (noisemeter <= 0.f) noisemeter = 0.f;
    // With maxnoise at 0 the bar shows empty rather than an undefined fill.
    if (noisebar) noisebar->fillAmount = maxnoise > 0.f ? noisemeter / maxnoise : 0.f;
    if (characterController && characterController->isGrounded() &&
        glm::length(characterController->velocity()) > kStill) {
        if (_input && _input->sprint)
            NoiseRunning();
        else
            NoiseWalking();
    }
}

void Noise::NoiseWalking() {
    noisemeter += world().time().deltaTime * kWalking;
}

void Noise::NoiseRunning() {
    noisemeter += world().time().deltaTime * kRunning;
}

}  // namespace game
