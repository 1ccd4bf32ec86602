/*
 * Turns the world into what one frame draws: the view, instances batched by shape and material, a
 * limited set of lights, and the ambient, fog and background values. gatherView() has to run
 * before gatherLights(), which ranks lights by their distance from view.position. The item,
 * instance, batch and light lists are cleared and refilled on each gather. Batches hold plain
 * material pointers, so the materials must outlive the use of the list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// One shared static, so renderers without a material carry the same pointer and can share a batch.
const Material& plainMaterial() {
    static const Material grey = [] {
        Material m;
        m.color = {0.5f, 0.5f, 0.5f, 1.f};
        return m;
    }();
    return grey;
}

glm::mat4 objectMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::scale(glm::mat4(1.f), t.lossyScale());
}

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

void DrawList::gather(const World& world, int maxLights) {
    gatherView(world);
    gatherRenderers(world);
    gatherLights(world, maxLights);
    gatherEnvironment(world);
}

void DrawList::gatherView(const World& world) {
    const Camera* camera = Camera::main(world);
    view.hasCamera = camera != nullptr;
    // Without a camera the other view fields keep their last values, and gatherLights() still
    // measures from that position.
    if (!camera) return;
    view.rotation = camera->transform().rotation();
    view.position = camera->viewPosition();  // shaken by the live virtual camera, as its mappings are
    view.fieldOfView = camera->fieldOfView;
    view.nearPlane = camera->nearClipPlane;
    view.farPlane = camera->farClipPlane;
}

void DrawList::gatherRenderers(const World& world) {
    items_.clear();
    world.forEachActive<Renderer>([&](const Renderer& r) {
        Item item{
            r.shape, r.material ? r.material.get() : &plainMaterial(), static_cast<int>(items_.size()), {}};
        // The centre offset is applied first, in the object's own space, so it turns and scales
        // with the object.
        const glm::mat4 model = objectMatrix(r.transform()) * glm::translate(glm::mat4(1.f), r.center);
        item.instance.model = model;
        item.instance.size = r.size;
        // Capsules are shaped in the vertex stage; every other shape is its unit mesh scaled.
        const glm::mat3 shaping =
            r.shape == Shape::Capsule ? glm::mat3(1.f) : glm::mat3(glm::scale(glm::mat4(1.f), r.size));
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling: a
        // box of size (2, 1, 1) on an unrotated, unscaled object gets the diagonal (0.5, 1, 1).
        item.instance.normal = glm::transpose(glm::inverse(glm::mat3(model) * shaping));
        items_.push_back(item);
    });
    // std::sort with the scene's order as the last key: as stable as stable_sort, which would
    // allocate a buffer every frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Puts equal shape and material pairs side by side, which the batching loop below relies
        // on.
        if (a.shape != b.shape) return a.shape < b.shape;
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        return a.order < b.order;
    });
    instances.clear();
    batches.clear();
    for (const Item& item : items_) {
        // A new batch starts where the shape or material changes: items A, A, B give one batch
        // from instance 0 with count 2 and one from instance 2 with count 1.
        if (batches.empty() || batches.back().shape != item.shape || batches.back().material != item.material)
            batches.push_back({item.shape, item.material, static_cast<int>(instances.size()), 0});
        instances.push_back(item.instance);
        ++batches.back().count;
    }
}

void DrawList::gatherLights(const World& world, int maxLights) {
    lights.clear();
    world.forEachActive<Light>([&](const Light& l) {
        if (!l.shining()) return;
        LightDraw d;
        d.type = l.type;
        d.position = l.transform().position();
        d.direction = l.transform().forward();
        d.color = rgb(l.color) * l.intensity;
        d.range = l.range;
        // The clamp keeps the half angle below 90 degrees and so the cosine above 0; a spotAngle
        // of 60 gives about 0.87.
        d.cosHalfAngle = std::cos(glm::radians(std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f));
        d.shadows = l.shadows && l.type == LightType::Spot;
        lights.push_back(d);
    });
    const Vec3 eye = view.position;
    // Ties go by position, so the order is total and std::sort (which allocates nothing) picks the
    // same lights in every run.
    std::sort(lights.begin(), lights.end(), [&](const LightDraw& a, const LightDraw& b) {
        // Shadowed lights go first, so the cut to maxLights drops them last and any that remain
        // start at index 0.
        if (a.shadows != b.shadows) return a.shadows;
        // Distance from the eye to the edge of the light's range, negative inside it. A light 10
        // away with range 8 scores 2 and ranks ahead of one 5 away with range 1, which scores 4.
        const float reachA = glm::distance(a.position, eye) - a.range;
        const float reachB = glm::distance(b.position, eye) - b.range;
        if (reachA != reachB) return reachA < reachB;
        return std::tie(a.position.x, a.position.y, a.position.z) <
               std::tie(b.position.x, b.position.y, b.position.z);
    });
    if (static_cast<int>(lights.size()) > maxLights)
        lights.resize(static_cast<size_t>(std::max(0, maxLights)));
    // Only the first shadowed light keeps its shadows: one shadow map per frame.
    for (size_t i = 1; i < lights.size(); ++i) lights[i].shadows = false;
}

void DrawList::gatherEnvironment(const World& world) {
    static const Environment defaults;
    const Environment* e = Environment::of(world);
    // A world with no environment takes the default values, so settings from an earlier world do
    // not linger.
    if (!e) e = &defaults;
    ambient = rgb(e->ambient);
    fogColor = rgb(e->fogColor);
    fogDensity = std::max(0.f, e->fogDensity);
    background = rgb(e->background);
}

}  // namespace engine
