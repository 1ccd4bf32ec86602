/*
 * Drives one marker image per target entry: it finds the target, tests whether the camera sees it,
 * then places, sizes and shows the image or hides it. start must run first, because it collects
 * the rectangles that place writes to. After that a subclass's update calls Movings, which looks
 * the targets up afresh through the virtual findTarget. Tags, targets, images and rectangles are
 * tied together by index alone.
 */
#include "game/player/TargetIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
void showMarker(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.get()) i->gameObject().setActive(shown);
}
}  // namespace

void TargetIndicator::start() {
    targetTransforms.resize(targetImages.size());
    for (size_t i = 0; i < targetImages.size(); ++i)
        targetTransforms[i] =
            targetImages[i] ? targetImages[i]->gameObject().getComponent<engine::RectTransform>() : nullptr;
    findTargets();
    for (size_t i = 0; i < targetImages.size(); ++i) {
        const engine::GameObject* target = i < targetObjects.size() ? targetObjects[i].get() : nullptr;
        // This pass only hides; a marker that passes the test is not placed or sized until Movings
        // runs.
        if (!target || !IsTargetVisible(*target)) showMarker(targetImages[i], false);
    }
}

void TargetIndicator::findTargets() {
    targetObjects.resize(targetTags.size());
    for (size_t i = 0; i < targetTags.size(); ++i) targetObjects[i] = findTarget(targetTags[i]);
}

bool TargetIndicator::IsTargetVisible(const engine::GameObject& targetObject) const {
    const engine::Camera* camera = cameras.get();
    if (!camera) return false;
    const engine::Vec3 at = targetObject.transform().position();
    const engine::Vec3 viewport = camera->worldToViewportPoint(at);
    // The comparisons are negated so that a NaN coordinate fails the test too.
    if (!(viewport.z > 0.f) || !(viewport.x > 0.f && viewport.x < 1.f) ||
        !(viewport.y > 0.f && viewport.y < 1.f))
        return false;
    return glm::length(at - camera->transform().position()) <= maxDistance;
}

bool TargetIndicator::IsTargetCovered(const engine::GameObject& targetObject) const {
    const engine::Camera* camera = cameras.get();
    engine::PhysicsWorld* physics = world().system<engine::PhysicsWorld>();
    if (!camera || !physics) return false;
    const engine::Vec3 from = camera->transform().position();
    const auto hit = physics->raycast(from, targetObject.transform().position() - from);
    // A ray that meets nothing means no cover, so a target need not have a collider to be marked.
    if (!hit) return false;
    return !hit->collider || &hit->collider->gameObject() != &targetObject;
}

void TargetIndicator::Movings() {
    findTargets();
    for (size_t i = 0; i < targetImages.size(); ++i) {
        // There may be more images than tags; the surplus ones get no target and are hidden.
        const engine::GameObject* target = i < targetObjects.size() ? targetObjects[i].get() : nullptr;
        if (!target || !IsTargetVisible(*target) || IsTargetCovered(*target)) {
            showMarker(targetImages[i], false);
            continue;
        }
        place(i, *target);
    }
}

void TargetIndicator::place(size_t index, const engine::GameObject& target) {
    const engine::Camera* camera = cameras.get();
    engine::RectTransform* rect = index < targetTransforms.size() ? targetTransforms[index].get() : nullptr;
    if (!camera) return;
    const engine::Vec3 at = target.transform().position();
    if (rect) rect->setScreenPosition(camera->worldToScreenPoint(at));
    showMarker(targetImages[index], true);
    if (!rect) return;
    const float distance = glm::length(at - camera->transform().position());
    // Runs from 1 at the camera to 0 at maxDistance: 5 of 20 units gives 0.75, and with the
    // default sizes 20 + 80 * 0.75 = 80 per side. The guard avoids a division by zero.
    const float t = maxDistance > 0.f ? std::clamp(1.f - distance / maxDistance, 0.f, 1.f) : 0.f;
    rect->sizeDelta = minImageSize + (maxImageSize - minImageSize) * t;
}

}  // namespace game
