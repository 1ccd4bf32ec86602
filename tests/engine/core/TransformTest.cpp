// Transforms: rotations from angles (z, then x, then y) and parent-child spaces.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/TestNames.h"

using engine::Vec3;

namespace {

// Checks the engine's rotation helpers and its transform hierarchy against results worked out by
// hand. The rotation tests turn unit axes by quaternions built from degrees, then convert angles
// to a quaternion and back. The space tests build a small world and move a parent and child,
// reading world and local values in turn, so each later check depends on the moves before it.
// Vectors are compared per component within 1e-4, which absorbs float rounding.
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Rotation, AnglesApplyZThenXThenY) {
    // z 90 turns +x into +y; x 90 then turns +y into +z; y 90 turns +z into +x.
    const engine::Quat q = engine::eulerToQuat({90, 90, 90});
    expectNear(q * Vec3(1, 0, 0), Vec3(1, 0, 0));
    expectNear(engine::eulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    expectNear(engine::eulerToQuat({90, 0, 0}) * Vec3(0, 0, 1), Vec3(0, -1, 0));
}

struct EulerCase {
    Vec3 angles;
};

std::string caseName(const EulerCase& c) {
    // The cast drops any fraction, so cases need whole degrees that differ to get distinct test
    // names.
    return testnames::numbers({{"X", static_cast<long long>(c.angles.x)},
                               {"Y", static_cast<long long>(c.angles.y)},
                               {"Z", static_cast<long long>(c.angles.z)}});
}
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << caseName(c);
}

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesComeBackAsTheSameRotation) {
    const engine::Quat q = engine::eulerToQuat(GetParam().angles);
    const Vec3 back = engine::quatToEuler(q);
    // Rotations are compared, not angles, because different triples can mean the same turn: -90
    // about y reads back as 270.
    EXPECT_LT(engine::angleBetween(q, engine::eulerToQuat(back)), 0.01f);
}

// With x at 90 or -90, the z and y turns share an axis, so the original split between them cannot
// be recovered.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 90, 0}},
                                           EulerCase{{0, -90, 0}}, EulerCase{{30, 45, 60}},
                                           EulerCase{{-20, 170, 5}}, EulerCase{{90, 10, 0}},
                                           EulerCase{{-90, 0, 0}}, EulerCase{{0, 0, 180}}),
                         [](const auto& i) { return caseName(i.param); });

TEST(Rotation, EulerReadBackIsInZeroTo360) {
    const Vec3 e = engine::quatToEuler(engine::eulerToQuat({0, -90, 0}));
    expectNear(e, Vec3(0, 270, 0));
}

TEST(TransformSpace, ChildFollowsParentPositionRotationAndScale) {
    engine::World world;
    world.startAt(0);
    engine::GameObject& parent = world.createObject("parent");
    engine::GameObject& child = world.createObject("child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by 10 along x.
    expectNear(child.transform().position(), Vec3(12, 0, 0));
    expectNear(child.transform().forward(), Vec3(1, 0, 0));

    child.transform().setPosition({10, 4, 0});
    // The world offset (0, 4, 0) lies on the turning axis, so only the scale of 2 changes it.
    expectNear(child.transform().localPosition(), Vec3(0, 2, 0));

    // Passing true keeps the world pose; the local position (0, 2, 0) is not reused as a world
    // one.
    child.transform().setParent(nullptr, true);
    expectNear(child.transform().position(), Vec3(10, 4, 0));
    expectNear(child.transform().forward(), Vec3(1, 0, 0));
}

TEST(TransformSpace, LookAtPointsForwardAtTheTarget) {
    engine::World world;
    world.startAt(0);
    engine::GameObject& o = world.createObject("o");
    o.transform().setPosition({1, 1, 1});
    o.transform().lookAt({1, 1, -4});
    expectNear(o.transform().forward(), Vec3(0, 0, -1));
    o.transform().lookAt({4, 5, 1});
    // The offset (3, 4, 0) has length 5, so forward is (0.6, 0.8, 0), which needs pitch as well as
    // yaw.
    expectNear(o.transform().forward(), glm::normalize(Vec3(3, 4, 0)));
}

}  // namespace
