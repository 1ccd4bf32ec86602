/*
 * Turns scripted player actions into geometry. A stick push comes back as two screen points for
 * the caller to feed in as touches, while turning and standing beside a target write straight to
 * the transforms. The player is the camera's topmost ancestor, or the camera's own object when it
 * has no parent. standBeside moves that object first and then calls turnToward, because the
 * direction depends on the new position.
 */
#include "app/PlayerGestures.h"

#include <algorithm>
#include <cmath>

#include "engine/character/FirstPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"

namespace app {

std::optional<StickPush> PlayerGestures::stickPush(engine::World& world, engine::Vec2 radii) {
    engine::OnScreenStick* stick = world.findFirst<engine::OnScreenStick>();
    if (!stick || !stick->isActiveAndEnabled() || !engine::EventSystem::takesTaps(stick->gameObject()))
        return std::nullopt;
    const auto* area = stick->gameObject().getComponent<engine::RectTransform>();
    const engine::RectTransform* base = stick->background.get();
    if (!area || !base) return std::nullopt;
    const engine::ScreenRect zone = area->screenRect();
    StickPush push;
    push.landing = zone.contains(base->screenRect().center()) ? base->screenRect().center() : zone.center();
    // Radii become pixels through the stick's radius and the base's scale: a push of (0, 1) with
    // radius 50 and scale 2 ends 100 pixels from the landing point.
    push.held = push.landing + radii * stick->radius() * base->scaleFactor();
    return push;
}

namespace {
engine::GameObject& topLevel(engine::GameObject& object) {
    engine::Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}
}  // namespace

void PlayerGestures::turnToward(engine::Camera& camera, const engine::GameObject& target) {
    engine::GameObject& player = topLevel(camera.gameObject());
    // Turning the body moves an off-centre camera a little: settle in a few rounds.
    for (int round = 0; round < 4; ++round) {
        const engine::Vec3 to = target.transform().position() - camera.transform().position();
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        if (flat < 1e-5f && std::abs(to.y) < 1e-5f) return;
        // Yaw runs from +z toward +x and a target above gives a negative pitch: an offset of (1,
        // 1, 0) means yaw 90 and pitch -45.
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        const float pitch = -glm::degrees(std::atan2(to.y, flat));
        if (&player != &camera.gameObject()) player.transform().setEulerAngles(engine::Vec3(0.f, yaw, 0.f));
        camera.transform().setEulerAngles(engine::Vec3(pitch, yaw, 0.f));
        // The controller keeps its own pitch between frames: the next drag goes on from here.
        auto* controller = player.getComponent<engine::FirstPersonController>();
        if (controller && controller->cameraTarget.get() == &camera.gameObject()) controller->pitch = pitch;
    }
}

void PlayerGestures::standBeside(engine::Camera& camera, const engine::GameObject& target, float metres) {
    engine::Transform& player = topLevel(camera.gameObject()).transform();
    const engine::Vec3 goal = target.transform().position();
    // Stand on the side the player comes from (in front of the target when that is unclear).
    engine::Vec3 away = player.position() - goal;
    // Without the height the distance is horizontal: from (3, 1, 4) to a target at the origin, 1.5
    // metres gives (0.9, 0, 1.2).
    away.y = 0.f;
    if (glm::length(away) < 1e-4f)
        away = engine::Vec3(target.transform().forward().x, 0.f, target.transform().forward().z);
    if (glm::length(away) < 1e-4f) away = engine::Vec3(0.f, 0.f, -1.f);
    player.setPosition(goal + glm::normalize(away) * metres);
    turnToward(camera, target);
}

float PlayerGestures::distance(const engine::Camera& camera, const engine::GameObject& object) {
    return glm::length(object.transform().position() - camera.transform().position());
}

float PlayerGestures::degreesOff(const engine::Camera& camera, const engine::GameObject& object) {
    const engine::Vec3 to = object.transform().position() - camera.transform().position();
    const float length = glm::length(to);
    if (!(length > 0.f)) return 0.f;
    const float cosine = glm::dot(to / length, glm::normalize(camera.transform().forward()));
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(cosine, -1.f, 1.f)));
}

}  // namespace app
