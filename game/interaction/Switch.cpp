/*
 * Keeps a lamp object and a renderer's material in step with one flag. IsofforOn only plays the
 * click and flips the flag; update applies it each frame, so isLight can also be written from
 * elsewhere.
 */
#include "game/interaction/Switch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "game/Visibility.h"

namespace game {

NW_REGISTER(Switch) {
    type.field("lights", &Switch::lights);
    type.field("isLight", &Switch::isLight);
    type.field("newMaterial", &Switch::newMaterial);
    type.field("newMaterial2", &Switch::newMaterial2);
    type.field("rend", &Switch::rend);
    type.operation("IsofforOn", &Switch::IsofforOn);
}

void Switch::start() {
    Swichlight = gameObject().getComponent<engine::AudioSource>();
    isLight = false;
}

void Switch::update() {
    Visibility::set(lights, isLight);
    ChangeMaterial(isLight ? newMaterial : newMaterial2);
}

void Switch::IsofforOn() {
    if (Swichlight) Swichlight->play();
    isLight = !isLight;
}

void Switch::ChangeMaterial(const std::shared_ptr<engine::Material>& newMat) {
    // A missing material leaves the renderer's current one in place, so both materials are needed
    // for the look to change each way.
    if (rend && newMat) rend->material = newMat;
}

}  // namespace game
