// The camera's mappings of world points to the viewport and the screen, and back to rays.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ScreenComfort.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

// Half extents of the view at depth 10 with a 60 degree vertical field on a 16:9 screen.
const float kHalfHeight = 10.f * std::tan(glm::radians(30.f));
// Ten units ahead, 10 * tan(30°) gives a half height of about 5.77, and the 16:9 screen widens
// that to about 10.26. The fixture sets neither field of view nor screen size, so these figures
// hold only while the defaults are 60 degrees and 1920 by 1080.
const float kHalfWidth = kHalfHeight * 1920.f / 1080.f;

// A world point and where it should land: viewport x and y are fractions of the screen from the
// lower left corner, while z is the depth ahead of the eye in world units.
struct ViewCase {
    const char* name;
    Vec3 world;
    Vec3 viewport;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewCase; failures then show the case's name instead of raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraTest : public ::testing::TestWithParam<ViewCase> {
  protected:
    // Declared first because the references below are initialised from it in declaration order.
    World world;
    Input& input = world.addSystem<Input>();
    GameObject& eye = world.createObject("eye");
    Camera& camera = eye.addComponent<Camera>();
};

TEST_P(CameraTest, WorldToViewportAndScreen) {
    const ViewCase& c = GetParam();
    const Vec3 v = camera.worldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
    EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
    const Vec3 s = camera.worldToScreenPoint(c.world);
    // The viewport tolerance carried over to pixels: 1e-4 of 1920 is 0.192, hence 0.2. Depth is
    // not scaled by the screen, so z keeps the tight bound.
    EXPECT_NEAR(s.x, c.viewport.x * 1920.f, 0.2f);
    EXPECT_NEAR(s.y, c.viewport.y * 1080.f, 0.2f);
    EXPECT_NEAR(s.z, c.viewport.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraTest,
    ::testing::Values(ViewCase{"centre", {0, 0, 10}, {0.5f, 0.5f, 10}},
                      ViewCase{"rightEdge", {kHalfWidth, 0, 10}, {1.f, 0.5f, 10}},
                      ViewCase{"topEdge", {0, kHalfHeight, 10}, {0.5f, 1.f, 10}},
                      ViewCase{"lowerLeftCorner", {-kHalfWidth, -kHalfHeight, 10}, {0.f, 0.f, 10}},
                      ViewCase{"outsideRight", {2 * kHalfWidth, 0, 10}, {1.5f, 0.5f, 10}},
                      ViewCase{"behind", {0, 0, -5}, {0.5f, 0.5f, -5}},
                      ViewCase{"behindAndRightIsMirrored", {kHalfWidth, 0, -10}, {0.f, 0.5f, -10}},
                      ViewCase{"atTheEye", {0, 0, 0}, {0.5f, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMapping, FollowsTheCameraTransformAndRaysGoBackThroughThePoint) {
    World world;
    world.addSystem<Input>().setScreenSize({1080.f, 2340.f});  // a portrait phone
    GameObject& eye = world.createObject("eye");
    eye.transform().setPosition({1.f, 2.f, 3.f});
    eye.transform().setEulerAngles({0.f, 90.f, 0.f});  // looking along +x
    Camera& camera = eye.addComponent<Camera>();
    EXPECT_NEAR(camera.aspect(), 1080.f / 2340.f, 1e-6f);
    // The quarter turn points the view along +x, so this point lies exactly 10 units ahead of the
    // eye at (1, 2, 3).
    const Vec3 ahead = camera.worldToViewportPoint({11.f, 2.f, 3.f});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.f, 1e-4f);
    // Points off the axis at depths 5, 19 and 3, so an error in the aspect or the rotation cannot
    // cancel out.
    for (const Vec3 p : {Vec3(6.f, 3.f, 1.f), Vec3(20.f, -1.f, 5.f), Vec3(4.f, 2.5f, 3.2f)}) {
        const Vec3 screen = camera.worldToScreenPoint(p);
        const Ray ray = camera.screenPointToRay(Vec2(screen));
        // This is the distance to the nearest point of the ray only while the direction has unit
        // length. A positive value rules out a ray that leaves backwards, and the check after it
        // bounds how far the ray misses the point.
        const float along = glm::dot(p - ray.origin, ray.direction);
        EXPECT_GT(along, 0.f);
        EXPECT_LT(glm::length(ray.pointAt(along) - p), 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
}

TEST(CameraMapping, MainCameraIsTheFirstActiveEnabledOneTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    world.createObject("plain").addComponent<Camera>();
    GameObject& off = world.createObject("off");
    off.setTag("MainCamera");
    off.addComponent<Camera>().setEnabled(false);
    GameObject& fps = world.createObject("fps");
    fps.setTag("MainCamera");
    Camera& main = fps.addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &main);
    fps.setActive(false);
    // With the tagged camera's object inactive, the untagged camera and the disabled one remain,
    // and neither is taken as a fallback.
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST(QualitySettingsTest, SelectsOnlyLevelsInTheList) {
    QualitySettings q;
    EXPECT_EQ(q.qualityLevel(), 5);
    EXPECT_TRUE(q.setQualityLevel(0));
    EXPECT_FALSE(q.setQualityLevel(6));
    EXPECT_FALSE(q.setQualityLevel(-1));
    // Still 0 after both refusals: a level outside 0 to 5 is turned down without changing the
    // current one, not clamped.
    EXPECT_EQ(q.qualityLevel(), 0);
}

TEST(CameraNoiseTest, AmplitudeGainScalesTheShake) {
    World world;
    GameObject& rig = world.createObject("rig");
    VirtualCamera& cam = rig.addComponent<VirtualCamera>();
    EXPECT_EQ(cam.noise(), nullptr);
    CameraNoise& noise = rig.addComponent<CameraNoise>();
    // The noise was added after the virtual camera and is still found, so the order of adding the
    // two does not matter.
    ASSERT_EQ(cam.noise(), &noise);
    noise.amplitudeGain = 0.f;
    EXPECT_EQ(noise.offsetAt(1.7), Vec3(0.f));
    noise.amplitudeGain = 0.2f;
    const Vec3 calm = noise.offsetAt(1.7);
    noise.amplitudeGain = 1.f;
    const Vec3 fear = noise.offsetAt(1.7);
    EXPECT_GT(glm::length(calm), 0.f);
    // Both offsets are taken at the same time, so only the gain differs: 1 / 0.2 makes the second
    // five times as long.
    EXPECT_NEAR(glm::length(fear), 5.f * glm::length(calm), 1e-6f);
}

}  // namespace

namespace {

// The live virtual camera's noise moves the main camera's view, and only that view.
class CameraShakeTest : public ::testing::Test {
  protected:
    // Only the first camera carries the MainCamera tag, which makes the second the control that
    // must stay still. The pointers refer to components owned by the world.
    void SetUp() override {
        world.startAt(0);
        GameObject& eyes = world.createObject("eyes");
        eyes.setTag("MainCamera");
        view = &eyes.addComponent<Camera>();
        other = &world.createObject("cctv").addComponent<Camera>();
        GameObject& rig = world.createObject("rig");
        rig.addComponent<VirtualCamera>();
        noise = &rig.addComponent<CameraNoise>();
    }
    // How far a point straight ahead moves on the screen over a few frames, in pixels.
    float wander(const Camera& camera) {
        float most = 0.f;
        // A fixed world point, taken once from the transform and not from the shaken view. The +z
        // offset is straight ahead only because these cameras are never turned.
        const Vec3 ahead = camera.transform().position() + Vec3(0, 0, 5);
        // Measured with the shake of the current moment, so the result is the largest distance
        // from that first sample, not from the unshaken centre.
        const Vec3 first = camera.worldToScreenPoint(ahead);
        for (int i = 0; i < 20; ++i) {
            world.step();
            most = std::max(most, glm::length(Vec2(camera.worldToScreenPoint(ahead)) - Vec2(first)));
        }
        return most;
    }
    World world;
    Camera* view = nullptr;
    Camera* other = nullptr;
    CameraNoise* noise = nullptr;
};

TEST_F(CameraShakeTest, TheGainShakesTheMainViewAndTheMappingFollowsIt) {
    noise->amplitudeGain = 0.f;
    EXPECT_EQ(wander(*view), 0.f);
    noise->amplitudeGain = 1.f;
    const float shaken = wander(*view);
    EXPECT_GT(shaken, 1.f);
    EXPECT_EQ(wander(*other), 0.f) << "another camera is not shaken";
    const Vec3 offset = view->viewPosition() - view->transform().position();
    // Exact comparison works because the camera sits at the origin, so subtracting its position
    // brings in no rounding.
    EXPECT_EQ(offset, noise->offsetAt(world.time().time)) << "the view moves by the noise's offset";
    const Ray ray = view->viewportPointToRay({0.5f, 0.5f});
    // Two points on one ray through the centre must fall on the same pixel, which fails if rays
    // start from the unshaken position.
    EXPECT_NEAR(glm::length(Vec2(view->worldToScreenPoint(ray.origin + ray.direction * 3.f)) -
                            Vec2(view->worldToScreenPoint(ray.origin))),
                0.f, 1e-2f)
        << "rays and the mapping agree on the shaken view";
}

TEST_F(CameraShakeTest, AskingForLessShakingShrinksTheViewsShakeAndTheDrawnViewIsTheMappedOne) {
    noise->amplitudeGain = 1.f;
    world.stepFrames(7);
    // Asked of the noise directly, so it stays the unreduced offset to compare with, whatever the
    // comfort setting.
    const Vec3 full = noise->offsetAt(world.time().time);
    ScreenComfort& comfort = ScreenComfort::of(world);
    comfort.reduceFlashing = true;
    const Vec3 reduced = view->viewPosition() - view->transform().position();
    EXPECT_EQ(reduced, comfort.shakeOffset(*noise, world.time().time));
    // The setting weakens the shake without removing it: the offset must lie strictly between zero
    // and the full one.
    EXPECT_GT(glm::length(reduced), 0.f);
    EXPECT_LT(glm::length(reduced), glm::length(full));
    DrawList list;
    list.gather(world, 4);
    EXPECT_EQ(list.view.position, view->viewPosition()) << "what is drawn is what is mapped";
}

TEST_F(CameraShakeTest, TheLiveVirtualCameraIsTheOneOfHighestPriority) {
    GameObject& calm = world.createObject("calm");
    calm.addComponent<VirtualCamera>().priority = 20;
    calm.addComponent<CameraNoise>().amplitudeGain = 0.f;
    noise->amplitudeGain = 1.f;
    // The rig's noise runs at full gain, yet the view is perfectly still, because only the noise
    // of the live virtual camera counts. Deactivating the calm one hands the view back to the rig.
    EXPECT_EQ(wander(*view), 0.f);
    calm.setActive(false);
    EXPECT_GT(wander(*view), 1.f);
}

}  // namespace
