#include "app/PlayerGestures.h"

#include <algorithm>
#include <cmath>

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
    push.held = push.landing + radii * stick->radius() * base->scaleFactor();
    return push;
}

float PlayerGestures::distance(const engine::Camera& camera, const engine::GameObject& object) {
    return glm::length(object.transform().position() - camera.transform().position());
}

float PlayerGestures::degreesOff(const engine::Camera& camera, const engine::GameObject& object) {
    const engine::Vec3 to = object.transform().position() - camera.transform().position();
    const float length = glm::length(to);
    if (!(length > 0.f)) return 0.f;
    const float cosine = glm::dot(to / length, glm::normalize(camera.transform().forward()));
    return glm::degrees(std::acos(std::clamp(cosine, -1.f, 1.f)));
}

}  // namespace app
