/*
 * Checks each frame whether the object's position projects into the camera's view and switches its
 * renderer to match: showing is immediate, hiding goes through a delayed call. Without a camera
 * the renderer is left alone.
 */
#include "game/ghosts/Decayeye.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

NW_REGISTER(Decayeye) {
    type.field("cam", &Decayeye::cam);
    type.field("objectRenderer", &Decayeye::objectRenderer);
    type.operation("Visible", &Decayeye::Visible);
    type.operation("Delay", &Decayeye::Delay);
}

void Decayeye::start() {
    cam = engine::Camera::main(world());
    objectRenderer = gameObject().getComponent<engine::Renderer>();
}

void Decayeye::update() {
    if (!cam) return;
    const engine::Vec3 view = cam->worldToViewportPoint(transform().position());
    // Viewport x and y run from 0 to 1 across the screen. The depth z must be positive as well,
    // since a point behind the camera can project into the same range.
    if (view.z > 0.f && view.x > 0.f && view.x < 1.f && view.y > 0.f && view.y < 1.f)
        invoke("Delay", 0.5f);
    else
        Visible();
}

void Decayeye::Visible() {
    if (objectRenderer) objectRenderer->setEnabled(true);
}

void Decayeye::Delay() {
    if (objectRenderer) objectRenderer->setEnabled(false);
}

}  // namespace game
