// Target markers: shown only over targets in front of the camera, inside the view, in range
// and not covered; sized by distance; updated five times a second or every frame.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Itemrecognition.h"
#include "game/player/MultipleTargetIndicator.h"
#include "tests/game/GameWorld.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The camera stands at (0, 1.6, 0) and looks along positive z, so a target at height 1.6 with x =
// 0 lies in the middle of the view. Tests place objects and fill in the marker component first;
// the next world.step then runs its creation code and updates.
class TargetIndicatorTest : public gametest::GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        start(0);
        engine::Input::of(world);
        // The cover test needs colliders to be found, so the physics system is added before any
        // target or wall.
        world.addSystem<engine::PhysicsWorld>();
        engine::GameObject& eyes = world.createObject("Eyes");
        eyes.transform().setPosition({0, 1.6f, 0});
        camera = &eyes.addComponent<engine::Camera>();
        canvas = &addCanvas("Markers");
    }
    // Without a collider the target cannot be hit itself, so whatever stands behind it decides the
    // cover test.
    engine::GameObject& target(const char* name, Vec3 at, bool collider = true) {
        engine::GameObject& o = world.createObject(name);
        o.setTag("Clue");
        o.transform().setPosition(at);
        if (collider) o.addComponent<engine::BoxCollider>().size = Vec3(0.4f);
        return o;
    }
    engine::GameObject& wall(Vec3 at) {
        engine::GameObject& o = world.createObject("Wall");
        o.transform().setPosition(at);
        // The wall is 0.2 thick and reaches 2 m from its centre to each side, up and down.
        o.addComponent<engine::BoxCollider>().size = Vec3(4, 4, 0.2f);
        return o;
    }
    // Images and tags are paired by index: entry i of targetTags drives Marker i. For
    // Itemrecognition the same list holds object names. Images start active, so a marker found
    // hidden was hidden by the component.
    template <class T>
    T& markers(std::vector<std::string> tags) {
        T& m = world.createObject("Indicator").addComponent<T>();
        m.cameras = camera;
        for (size_t i = 0; i < tags.size(); ++i) {
            engine::GameObject& image = world.createObject("Marker" + std::to_string(i), canvas);
            image.addComponent<engine::RectTransform>();
            m.targetImages.push_back(&image.addComponent<engine::Image>());
        }
        m.targetTags = std::move(tags);
        return m;
    }
    bool shown(const game::TargetIndicator& m, size_t i) const {
        return m.targetImages[i]->gameObject().activeSelf();
    }
    engine::RectTransform& rect(const game::TargetIndicator& m, size_t i) const {
        return *m.targetImages[i]->gameObject().getComponent<engine::RectTransform>();
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* canvas = nullptr;
};

// The size is compared only when shown is true, so hidden cases leave it empty.
struct SizeCase {
    const char* name;
    float distance;  // straight ahead of the camera
    bool shown;
    Vec2 size;
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkerSize : public TargetIndicatorTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MarkerSize, GrowsFromMinAtMaxDistanceToMaxUpClose) {
    const SizeCase& c = GetParam();
    target("Key", {0, 1.6f, c.distance});
    auto& m = markers<game::MultipleTargetIndicator>({"Clue"});
    world.step();
    ASSERT_EQ(shown(m, 0), c.shown);
    if (!c.shown) return;
    EXPECT_NEAR(rect(m, 0).sizeDelta.x, c.size.x, 1e-3f);
    EXPECT_NEAR(rect(m, 0).sizeDelta.y, c.size.y, 1e-3f);
    // Pixel (960, 540) is the centre of the 1920x1080 screen.
    const Vec3 at = rect(m, 0).screenPosition();
    EXPECT_NEAR(at.x, 960.f, 1e-2f);
    EXPECT_NEAR(at.y, 540.f, 1e-2f);
    EXPECT_NEAR(at.z, c.distance, 1e-4f) << "the depth goes into the third coordinate";
}

// Size falls linearly with distance, 100 - 80 * distance / 20: 20 m gives 20, 10 m gives 60 and
// 0.5 m gives 98. The limit of 20 m itself still counts as in range.
INSTANTIATE_TEST_SUITE_P(Distances, MarkerSize,
                         ::testing::Values(SizeCase{"AtMaxDistance", 20.f, true, {20, 20}},
                                           SizeCase{"AtHalf", 10.f, true, {60, 60}},
                                           SizeCase{"VeryClose", 0.5f, true, {98, 98}},
                                           SizeCase{"PastMaxDistance", 20.05f, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    Vec3 at;
    bool collider;
    bool withWall;  // a wall at z = 5 across the view
    bool shown;
};
// A failing case is printed by its name, not as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkerPlace : public TargetIndicatorTest, public ::testing::WithParamInterface<PlaceCase> {};

// The position decides whether a target is in view, not its box: at x = 8.3 the box begins at 8.1,
// inside the edge at 8.21, yet the marker hides. For cover, the first thing hit must be the
// target. With no collider at z = 3 the wall at z = 5 is hit instead and hides the marker, while
// hitting nothing at all leaves it shown.
TEST_P(MarkerPlace, ShowsOnlyWhatTheCameraCanSee) {
    const PlaceCase& c = GetParam();
    target("Key", c.at, c.collider);
    if (c.withWall) wall({0, 1.6f, 5});
    auto& m = markers<game::MultipleTargetIndicator>({"Clue"});
    world.step();
    EXPECT_EQ(shown(m, 0), c.shown);
}

// At depth 8 the view is 8 * tan(30 degrees) * 16/9 = 8.21 m wide on each side and 4.62 m high.
INSTANTIATE_TEST_SUITE_P(
    Places, MarkerPlace,
    ::testing::Values(PlaceCase{"InView", {3, 2, 8}, true, false, true},
                      PlaceCase{"JustInsideTheRightEdge", {8.1f, 1.6f, 8}, true, false, true},
                      PlaceCase{"JustPastTheRightEdge", {8.3f, 1.6f, 8}, true, false, false},
                      PlaceCase{"JustPastTheTopEdge", {0, 1.6f + 4.7f, 8}, true, false, false},
                      PlaceCase{"BehindTheCamera", {0, 1.6f, -4}, true, false, false},
                      PlaceCase{"BehindAWall", {0, 1.6f, 8}, true, true, false},
                      PlaceCase{"InFrontOfAWall", {0, 1.6f, 3}, true, true, true},
                      PlaceCase{"NoColliderWithAWallBehind", {0, 1.6f, 3}, false, true, false},
                      PlaceCase{"NoColliderAndNothingAround", {0, 1.6f, 3}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetIndicatorTest, AHitOnAChildOfTheTargetCountsAsCovered) {
    // The target gets no collider of its own, so the only thing to hit is the shell. The cover
    // test compares the hit with the target object itself and does not look up to the parent.
    engine::GameObject& key = target("Key", {0, 1.6f, 6}, false);
    engine::GameObject& shell = world.createObject("Shell", &key);
    shell.addComponent<engine::BoxCollider>().size = Vec3(0.6f);
    auto& m = markers<game::MultipleTargetIndicator>({"Clue"});
    world.step();
    EXPECT_FALSE(shown(m, 0));
}

TEST_F(TargetIndicatorTest, FiveUpdatesASecondKeepTheOldPlaceBetweenThem) {
    engine::GameObject& key = target("Key", {0, 1.6f, 10});
    auto& m = markers<game::MultipleTargetIndicator>({"Clue"});
    world.step();
    ASSERT_TRUE(shown(m, 0));
    key.transform().setPosition({2, 1.6f, 10});
    // At 60 frames a second, 5 frames are about 0.083 s, short of the 0.2 s between updates.
    world.stepFrames(5);
    EXPECT_NEAR(rect(m, 0).screenPosition().x, 960.f, 1e-2f) << "within 0.2 s the marker stays put";
    // 5 + 7 = 12 frames make up 0.2 s, so an update has happened. At x = 2 and depth 10 the target
    // projects to about 960 + 187 = 1147.
    world.stepFrames(7);
    EXPECT_GT(rect(m, 0).screenPosition().x, 1000.f) << "the next update follows the target";
    key.setActive(false);
    world.stepFrames(12);
    EXPECT_FALSE(shown(m, 0)) << "a deactivated target is no longer found";
    key.setActive(true);
    // The target is active again, but the interval is counted in game time. Even 30 frames, half a
    // second at normal speed, bring no update.
    world.time().timeScale = 0.f;
    world.stepFrames(30);
    EXPECT_FALSE(shown(m, 0)) << "no update while game time stands still";
}

TEST_F(TargetIndicatorTest, CreationHidesOnlyWhatIsMissingOrOutOfView) {
    target("Key", {0, 1.6f, -5});
    auto& m = markers<game::MultipleTargetIndicator>({"Clue", "Nothing", "Clue"});
    // Retagging keeps this target out of the search for Clue, so the first marker can only find
    // the one behind the camera.
    target("Near", {0, 1.6f, 4}).setTag("Other");
    // The list is read at creation, during the step below, so it can still be changed here.
    m.targetTags[2] = "Other";
    wall({0, 1.6f, 2});  // covers the third, but creation makes no cover test
    m.Frame = 1e9f;      // keep the per-frame updates out of this test
    world.step();
    EXPECT_FALSE(shown(m, 0)) << "behind the camera";
    EXPECT_FALSE(shown(m, 1)) << "no such target";
    EXPECT_TRUE(shown(m, 2)) << "in view: creation leaves it as it was";
}

TEST_F(TargetIndicatorTest, ItemRecognitionFindsByNameEveryFrame) {
    engine::GameObject& crowbar = target("Crowbar", {0, 1.6f, 8});
    // With the tag gone, the crowbar can be found only by its name.
    crowbar.setTag("Untagged");
    auto& m = markers<game::Itemrecognition>({"Crowbar", "Clue"});
    world.step();
    EXPECT_TRUE(shown(m, 0));
    EXPECT_FALSE(shown(m, 1)) << "a tag is not a name";
    crowbar.transform().setPosition({1, 1.6f, 8});
    // A single frame is enough here, where the five-a-second markers need up to 12. At x = 1 and
    // depth 8 the marker moves to about 960 + 117 = 1077.
    world.step();
    EXPECT_GT(rect(m, 0).screenPosition().x, 1000.f) << "every frame";
}

}  // namespace
