/*
 * Looks up the main camera once at start and turns the object toward it every frame; without a
 * camera the reference stays empty and the rotation is left alone.
 */
#include "game/ghosts/Orbs.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

NW_REGISTER(Orbs) {
    type.field("mainCamera", &Orbs::mainCamera);
}

void Orbs::start() {
    engine::Camera* camera = engine::Camera::main(world());
    mainCamera = camera ? engine::ObjectRef(&camera->gameObject()) : engine::ObjectRef();
}

void Orbs::update() {
    if (mainCamera) transform().lookAt(mainCamera->transform().position());
}

}  // namespace game
