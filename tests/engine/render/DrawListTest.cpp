// The frame's draw list: renderers batched by shape and material, only what is shown, the
// lights that shine within the quality's cap, and the scene's air.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// One draw list is gathered into by each test, sometimes twice, so gather must replace the earlier
// frame's contents rather than add to them.
class DrawListTest : public ::testing::Test {
  protected:
    // The returned reference is to a component the world owns, which lets a test disable or
    // reshape it before gathering. A null material is allowed.
    Renderer& addRenderer(Shape shape, std::shared_ptr<Material> material, Vec3 at = Vec3(0.f)) {
        GameObject& o = world.createObject("shape");
        o.transform().setPosition(at);
        Renderer& r = o.addComponent<Renderer>();
        r.shape = shape;
        r.material = std::move(material);
        return r;
    }
    Light& addLight(Vec3 at, LightType type = LightType::Point, bool shadows = false) {
        GameObject& o = world.createObject("light");
        o.transform().setPosition(at);
        Light& l = o.addComponent<Light>();
        l.type = type;
        l.shadows = shadows;
        return l;
    }
    World world;
    // Both materials are default-made and hold the same values, so batches can tell them apart
    // only by which object they are.
    std::shared_ptr<Material> wood = std::make_shared<Material>();
    std::shared_ptr<Material> stone = std::make_shared<Material>();
    DrawList list;
};

TEST_F(DrawListTest, RenderersShareOneBatchPerShapeAndMaterialAndHiddenOnesAreLeftOut) {
    addRenderer(Shape::Box, wood);
    addRenderer(Shape::Sphere, wood);
    addRenderer(Shape::Box, stone);
    addRenderer(Shape::Box, wood);
    // Renderers without a material are still drawn: the two share one batch, whose material must
    // not be null.
    addRenderer(Shape::Box, nullptr);
    addRenderer(Shape::Box, nullptr);
    addRenderer(Shape::Box, wood).setEnabled(false);
    addRenderer(Shape::Box, stone).gameObject().setActive(false);
    list.gather(world, 8);
    ASSERT_EQ(list.instances.size(), 6u);
    // The six shown renderers split into two box/wood, one box/stone, two box/plain and one
    // sphere/wood, so the boxes add up to 5.
    ASSERT_EQ(list.batches.size(), 4u) << "box/wood, box/stone, box/plain, sphere/wood";
    int boxes = 0;
    for (const DrawBatch& b : list.batches) {
        ASSERT_NE(b.material, nullptr);
        // A batch is a run of count instances starting at first, and it must end within the six
        // gathered.
        EXPECT_EQ(b.first + b.count <= 6, true);
        if (b.shape == Shape::Box) boxes += b.count;
    }
    EXPECT_EQ(boxes, 5);
    // The sphere was added second but comes last, so batches are ordered by shape and not by
    // creation.
    EXPECT_EQ(list.batches.back().shape, Shape::Sphere);
}

TEST_F(DrawListTest, InstanceCarriesPositionRotationScaleCentreAndSize) {
    Renderer& r = addRenderer(Shape::Box, wood, Vec3(1, 2, 3));
    r.transform().setEulerAngles(Vec3(0, 90, 0));
    r.transform().setLocalScale(Vec3(2.f));
    r.center = Vec3(0, 0, 1);
    r.size = Vec3(4, 1, 1);
    list.gather(world, 8);
    ASSERT_EQ(list.instances.size(), 1u);
    const DrawInstance& i = list.instances[0];
    // The centre (0, 0, 1) scaled by 2 and turned 90 degrees about y lands at +x 2.
    const Vec3 centre = Vec3(i.model * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(centre.x, 3.f, 1e-4f);
    EXPECT_NEAR(centre.y, 2.f, 1e-4f);
    EXPECT_NEAR(centre.z, 3.f, 1e-4f);
    // The size travels apart from the model matrix, untouched by the object's scale of 2.
    EXPECT_EQ(i.size, Vec3(4, 1, 1));
    // The box's +x face normal turns to -z and stays of unit direction.
    const Vec3 n = glm::normalize(i.normal * Vec3(1, 0, 0));
    // The normal is normalised before this check, so only its direction is tested and the matrix
    // itself may carry a scale.
    EXPECT_NEAR(n.z, -1.f, 1e-4f);
}

TEST_F(DrawListTest, LightsAreCappedNearestFirstWithTheShadowedSpotAlwaysKept) {
    GameObject& eye = world.createObject("eye");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    addLight(Vec3(0, 0, 30));
    addLight(Vec3(0, 0, 2));
    addLight(Vec3(0, 0, 50), LightType::Spot, true);
    addLight(Vec3(0, 0, 4), LightType::Spot, true);
    // This light and the next are the nearest to the eye, but being disabled or of zero intensity
    // they must be dropped before the cap is applied, or they would take places from lights that
    // shine.
    addLight(Vec3(0, 0, 1)).setEnabled(false);
    addLight(Vec3(0, 0, 1)).intensity = 0.f;
    list.gather(world, 3);
    // Of the four shining lights, the spots that ask for shadows go first, nearest first (4, then
    // 50), and the point light at 2 takes the last place. The one at 30 is cut, although it is
    // nearer than the spot at 50.
    ASSERT_EQ(list.lights.size(), 3u);
    EXPECT_TRUE(list.lights[0].shadows);
    EXPECT_FLOAT_EQ(list.lights[0].position.z, 4.f) << "the nearer shadowed spot takes the one shadow map";
    EXPECT_FLOAT_EQ(list.lights[1].position.z, 50.f);
    EXPECT_FALSE(list.lights[1].shadows) << "only one light casts shadows";
    EXPECT_FLOAT_EQ(list.lights[2].position.z, 2.f);
}

TEST_F(DrawListTest, EnvironmentOfTheSceneOrTheDefaults) {
    list.gather(world, 8);
    EXPECT_GT(list.fogDensity, 0.f) << "a scene without an environment is dark and foggy";
    Environment& e = world.createObject("air").addComponent<Environment>();
    e.ambient = {0.2f, 0.1f, 0.f, 1.f};
    e.fogDensity = 0.f;
    list.gather(world, 8);
    // Only red, green and blue are kept; the colour's alpha is dropped.
    EXPECT_EQ(list.ambient, Vec3(0.2f, 0.1f, 0.f));
    // A density of zero set by the scene is kept as no fog, not mistaken for unset and replaced by
    // the default.
    EXPECT_EQ(list.fogDensity, 0.f);
}

TEST(RenderQualityTest, HigherLevelsNeverCostLessAndOutOfRangeClamps) {
    // Each level from 1 to 5 is compared with the one below, which covers the whole range without
    // fixing exact figures.
    for (int level = 1; level < 6; ++level) {
        const RenderQuality lower = RenderQuality::forLevel(level - 1),
                            higher = RenderQuality::forLevel(level);
        EXPECT_GE(higher.resolutionScale, lower.resolutionScale);
        EXPECT_GE(higher.maxLights, lower.maxLights);
        EXPECT_LE(higher.maxLights, RenderQuality::kMostLights);
        EXPECT_GE(higher.glitchBands, lower.glitchBands);
        // For bools this means that shadows, once on at some level, stay on at the higher ones.
        EXPECT_GE(higher.torchShadows, lower.torchShadows);
    }
    EXPECT_FALSE(RenderQuality::forLevel(0).torchShadows);
    EXPECT_TRUE(RenderQuality::forLevel(5).torchShadows);
    // Levels outside the range take the nearest end: -3 acts as 0 and 99 as 5.
    EXPECT_EQ(RenderQuality::forLevel(-3).maxLights, RenderQuality::forLevel(0).maxLights);
    EXPECT_EQ(RenderQuality::forLevel(99).shadowMapSize, RenderQuality::forLevel(5).shadowMapSize);
}

}  // namespace
