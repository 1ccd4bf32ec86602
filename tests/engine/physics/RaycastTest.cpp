// Ray casts: the nearest hit, what a hit names, disabled colliders, triggers and reach.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Vec3;
using physicstest::PhysicsFixture;

namespace {

// The boxes keep the default edge of 1, so each reaches half a unit either side of its centre: the
// faces towards the origin lie at z = 2.5, 5.5 and 8.5. The distances and reaches in the tests
// derive from these numbers. GoogleTest builds a new fixture per test, so a box moved or disabled
// in one test is back in place for the next.
class RaycastTest : public PhysicsFixture {
  protected:
    // Three boxes on the +z axis, created far to near so that creation order does not decide.
    void SetUp() override {
        box("Far", {0, 0, 9});
        box("Middle", {0, 0, 6});
        box("Near", {0, 0, 3});
    }
};

TEST_F(RaycastTest, TheNearestOfSeveralBoxesIsHit) {
    auto hit = physics.raycast(Vec3(0), Vec3(0, 0, 1));
    // Fatal on a miss, because the lines below dereference the result.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Near");
    // The ray starts at the origin and meets the face at 3 - 0.5 = 2.5, so distance and point.z
    // agree; the normal points back against the ray.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
    // From the other side Far, created first, is the nearest, so neither the first nor the last
    // box created can win both casts.
    EXPECT_EQ(hitName(Vec3(0, 0, 12), Vec3(0, 0, -1)), "Far");
}

TEST_F(RaycastTest, ADisabledColliderIsPassedThroughUntilEnabledAgain) {
    auto* near = world.findObject("Near")->getComponent<engine::BoxCollider>();
    near->setEnabled(false);
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "Middle");
    // This switches off the whole object, where the line above switched off one component; both
    // must take effect with no step before the next ray.
    world.findObject("Middle")->setActive(false);
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "Far");
    near->setEnabled(true);
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "Near");
}

TEST_F(RaycastTest, ReachIsLimitedByMaxDistanceAndUnboundedByDefault) {
    // The two reaches bracket the face at 2.5: 2.4 stops just short of it and 2.6 just passes it.
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1), 2.4f), "");
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1), 2.6f), "Near");
    // On the negative side no other box stands in the way, and the face at z = -899.5 is met only
    // if the default reach is truly long.
    box("Distant", {0, 0, -900});
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, -1)), "Distant");
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 5)), "Near") << "the direction need not be normalised";
    EXPECT_EQ(hitName(Vec3(0), Vec3(0)), "") << "a zero direction hits nothing";
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1), 0.f), "");
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    // The look ray starts at the camera, inside the player's own capsule.
    engine::GameObject& player = world.createObject("Player");
    player.addComponent<engine::CharacterController>();
    // At y = 0.3 the ray still meets Near, whose top is at y = 0.5, so only the player's own
    // capsule could spoil the result.
    EXPECT_EQ(hitName(Vec3(0, 0.3f, 0), Vec3(0, 0, 1)), "Near");
    // The ray starts at Near's centre and leaves through its back at z = 3.5; that exit must not
    // count as a hit.
    EXPECT_EQ(hitName(Vec3(0, 0, 3), Vec3(0, 0, 1)), "Middle");
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheGlobalSettingSaysOtherwise) {
    // With an edge of 0.5 the zone spans z = 1.25 to 1.75, wholly in front of Near's face at 2.5,
    // so the setting alone decides which of the two is named.
    engine::GameObject& zone = box("Zone", {0, 0, 1.5f}, Vec3(0.5f));
    zone.getComponent<engine::BoxCollider>()->isTrigger = true;
    EXPECT_TRUE(physics.queriesHitTriggers());
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "Zone");
    physics.setQueriesHitTriggers(false);
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "Near");
}

TEST_F(RaycastTest, ACollidersFollowsItsObjectWhenMoved) {
    world.findObject("Near")->transform().setPosition({10, 0, 0});
    world.step();
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "Middle");
    // Near now sits at z = 0, so the ray starts behind it at z = -5, in its new column x = 10.
    EXPECT_EQ(hitName(Vec3(10, 0, -5), Vec3(0, 0, 1)), "Near");
}

// Which object a hit names, for colliders with and without a rigid body.
struct NamingCase {
    const char* label;
    bool bodyOnParent;     // the collider's parent carries a rigid body
    bool bodyOnCollider;   // the collider's own object carries one
    const char* expected;  // the name of the object the hit names
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NamingCase; failures then print the label.
void PrintTo(const NamingCase& c, std::ostream* os) {
    *os << c.label;
}

// PhysicsFixture already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class HitNamingTest : public PhysicsFixture, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(HitNamingTest, AHitNamesTheRigidBodysObjectElseTheCollidersObject) {
    const NamingCase& c = GetParam();
    engine::GameObject& parent = world.createObject("Parent");
    parent.transform().setPosition({0, 0, 5});
    engine::GameObject& child = world.createObject("Child", &parent);
    child.addComponent<engine::SphereCollider>();
    // The bodies are added after the collider, so the hit must name the right object even when a
    // body arrives late.
    if (c.bodyOnParent) parent.addComponent<engine::Rigidbody>().useGravity = false;
    if (c.bodyOnCollider) child.addComponent<engine::Rigidbody>().useGravity = false;
    auto hit = physics.raycast(Vec3(0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), c.expected);
    EXPECT_EQ(hit->collider, child.getComponent<engine::SphereCollider>())
        << "the collider is always the one hit";
    // The child has no offset from its parent at z = 5, and the sphere's near side lies half a
    // unit closer, giving 4.5 whichever bodies are present.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

// The labels become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Bodies, HitNamingTest,
                         ::testing::Values(NamingCase{"NoBody", false, false, "Child"},
                                           NamingCase{"BodyOnParent", true, false, "Parent"},
                                           NamingCase{"BodyOnCollider", false, true, "Child"},
                                           NamingCase{"NearestBodyWins", true, true, "Child"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// The keypad tap: a ray from a camera through a screen point.
class ScreenPointRayTest : public PhysicsFixture {
  protected:
    // Camera and boxes share y = 1, and the camera keeps its default rotation, so Ahead is in the
    // middle of the screen and Right is level with it.
    void SetUp() override {
        engine::GameObject& eye = world.createObject("Eye");
        eye.transform().setPosition({0, 1, 0});
        camera = &eye.addComponent<engine::Camera>();
        box("Ahead", {0, 1, 10});
        box("Right", {4, 1, 10});
    }
    std::string tapped(engine::Vec2 pixels) {
        auto hit = physics.raycastThroughScreenPoint(*camera, pixels);
        return hit ? hit->gameObject->name() : std::string();
    }
    engine::Camera* camera = nullptr;
};

TEST_F(ScreenPointRayTest, TheRayThroughAScreenPointHitsWhatIsDrawnThere) {
    const engine::Vec2 screen = engine::Input::screenSizeOf(world);
    EXPECT_EQ(tapped(screen * 0.5f), "Ahead");
    // The pixel comes from projecting the centre of Right's front face (z = 10 - 0.5), so the test
    // goes from world to screen and back without assuming a field of view.
    const engine::Vec3 right = camera->worldToScreenPoint({4, 1, 9.5f});
    EXPECT_EQ(tapped({right.x, right.y}), "Right");
    // Halfway between the two pixels corresponds to x = 2 at depth 9.5, clear of Ahead, which ends
    // at 0.5, and of Right, which begins at 3.5.
    EXPECT_EQ(tapped({(screen.x * 0.5f + right.x) * 0.5f, right.y}), "") << "between the two boxes";
    EXPECT_EQ(tapped({screen.x * 0.5f, screen.y * 0.9f}), "") << "above them";
}

}  // namespace

namespace {

// A box two levels down a hierarchy, on the +z axis at z = 3; each case moves it another way.
struct FollowCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture and look their objects up by
    // name.
    void (*move)(engine::World& world);
    Vec3 rayOrigin;  // a ray from here along +z must hit the box after the move
};

void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowTest : public PhysicsFixture, public ::testing::WithParamInterface<FollowCase> {
  protected:
    void SetUp() override {
        engine::GameObject& root = world.createObject("Root");
        engine::GameObject& parent = world.createObject("Parent", &root);
        // Passing true keeps the world position; Root and Parent sit at the origin, so the local
        // position is (0, 0, 3) too.
        box("Mover", {0, 0, 3}).transform().setParent(&parent.transform(), true);
        world.createObject("Elsewhere").transform().setPosition({10, 0, 0});
        world.step();
        // This proves the old place is occupied before the move, which gives the later miss there
        // its meaning. A fatal failure in SetUp skips the test body.
        ASSERT_EQ(hitName(Vec3(0, 0, -5), Vec3(0, 0, 1)), "Mover");
    }
};

TEST_P(FollowTest, TheColliderFollowsEveryChangeOfItsPose) {
    GetParam().move(world);
    world.step();
    EXPECT_EQ(hitName(GetParam().rayOrigin, Vec3(0, 0, 1)), "Mover");
    // Every case must take the box off x = 0 by more than its half width of 0.5, or this ray would
    // still hit it.
    EXPECT_EQ(hitName(Vec3(0, 0, -5), Vec3(0, 0, 1)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FollowTest,
    ::testing::Values(FollowCase{"OwnPosition",
                                 [](engine::World& w) {
                                     w.findObject("Mover")->transform().setPosition({10, 0, 3});
                                 },
                                 {10, 0, -5}},
                      FollowCase{"OwnLocalPosition",
                                 [](engine::World& w) {
                                     w.findObject("Mover")->transform().setLocalPosition({-4, 0, 3});
                                 },
                                 {-4, 0, -5}},
                      FollowCase{"ParentPosition",
                                 [](engine::World& w) {
                                     w.findObject("Parent")->transform().setPosition({10, 0, 0});
                                 },
                                 {10, 0, -5}},
                      FollowCase{"GrandparentTurn",  // a quarter turn about y takes (0, 0, 3) to (3, 0, 0)
                                 [](engine::World& w) {
                                     w.findObject("Root")->transform().setEulerAngles({0, 90, 0});
                                 },
                                 {3, 0, -5}},
                      FollowCase{"NewParent",
                                 [](engine::World& w) {
                                     // Passing false keeps the local position (0, 0, 3), which
                                     // under Elsewhere at (10, 0, 0) becomes (10, 0, 3).
                                     w.findObject("Mover")->transform().setParent(
                                         &w.findObject("Elsewhere")->transform(), false);
                                 },
                                 {10, 0, -5}},
                      FollowCase{"MovedWhileDisabled",
                                 [](engine::World& w) {
                                     engine::GameObject& mover = *w.findObject("Mover");
                                     mover.getComponent<engine::BoxCollider>()->setEnabled(false);
                                     // The steps on both sides of the move let frames pass while
                                     // the collider is off, so enabling it must pick up a pose
                                     // that changed in an earlier frame.
                                     w.step();
                                     mover.transform().setPosition({10, 0, 3});
                                     w.step();
                                     mover.getComponent<engine::BoxCollider>()->setEnabled(true);
                                 },
                                 {10, 0, -5}}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, SyncingByHandFollowsMovesWithoutAFrame) {
    world.findObject("Near")->transform().setPosition({10, 0, 0});
    // Takes the place of the world step used in the other move tests; without either, this test
    // would not show that a sync alone is enough.
    physics.syncTransforms();
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "Middle");
}

TEST_F(RaycastTest, AnObjectMovedAndDestroyedInOneFrameIsForgotten) {
    engine::GameObject& near = *world.findObject("Near");
    near.transform().setPosition({10, 0, 0});
    world.destroy(near);
    // The first step meets an object both moved and destroyed. The reference must not be used from
    // here on.
    world.step();
    // A second move gives the next step new work, so anything left over from Near would show up
    // there. With Near gone and Middle aside, Far is the only box on the axis.
    world.findObject("Middle")->transform().setPosition({10, 0, 0});
    world.step();
    EXPECT_EQ(hitName(Vec3(0), Vec3(0, 0, 1)), "Far");
}

}  // namespace
