#pragma once
// What one frame of the 3D view draws, read from the World after its frame: the visible
// renderers grouped into batches of one shape and one material (each batch is one
// instanced draw), the lights that shine, the camera and the scene's air. Reading never
// changes the World, so a windowed run plays the same game as a headless one.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"

namespace engine {

class World;

/// One drawn shape: where it is and how big.
struct DrawInstance {
    glm::mat4 model{1.f};   ///< object space (shape centred) to world
    glm::mat3 normal{1.f};  ///< object normals to world normals
    Vec3 size{1.f};         ///< the renderer's size (the vertex stage shapes capsules with it)
};

/// Instances that share a shape and a material: one draw call.
struct DrawBatch {
    Shape shape = Shape::Box;
    const Material* material = nullptr;  ///< never null (a plain grey stands in for none)
    int first = 0;                       ///< index of the first instance in DrawList::instances
    int count = 0;
};

/// A light as the shaders take it.
struct LightDraw {
    LightType type = LightType::Point;
    Vec3 position{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  ///< spot lights: where the cone points
    Vec3 color{1.f};                ///< colour times intensity
    float range = 5.f;
    float cosHalfAngle = 0.f;  ///< spot lights: cosine of half the cone
    bool shadows = false;
};

/// The view from the main camera.
struct ViewDraw {
    bool hasCamera = false;
    Vec3 position{0.f};
    Quat rotation = identityRotation();
    float fieldOfView = 60.f;
    float nearPlane = 0.3f;
    float farPlane = 1000.f;
};

/// The 3D content of one frame.
class DrawList {
  public:
    /// Reads the World: the main camera (with the live camera shake), the renderers, the
    /// lights (at most maxLights, the shadowed spot light first, then the nearest).
    void gather(const World& world, int maxLights);

    ViewDraw view;
    std::vector<DrawInstance> instances;
    std::vector<DrawBatch> batches;
    std::vector<LightDraw> lights;
    Vec3 ambient{0.05f};
    Vec3 fogColor{0.f};
    float fogDensity = 0.f;
    Vec3 background{0.f};

  private:
    struct Item {
        Shape shape;
        const Material* material;
        int order;  // place among the renderers, so that equal batches keep the scene's order
        DrawInstance instance;
    };
    void gatherView(const World& world);
    void gatherRenderers(const World& world);
    void gatherLights(const World& world, int maxLights);
    void gatherEnvironment(const World& world);
    std::vector<Item> items_;  // reused each frame
};

}  // namespace engine
