// The engine's trimmed Bullet world against Bullet's own, stepped side by side over the same
// seeded scene: bodies falling, settling, sleeping and woken in every way the engine wakes them.
// Every pose, interpolation pose, velocity, activation state and contact impulse must match to
// the bit.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BulletDynamicsWorld.h"

namespace {

// One Bullet world of either kind, with a ground box and a few dozen bodies.
template <class WorldType>
struct BulletScene {
    // Members are built in this order and destroyed in reverse, so the configuration, dispatcher,
    // broadphase and solver must stay above the world that takes their addresses. The shapes
    // likewise outlive the bodies that point at them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    WorldType world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(20, 0.5f, 20)};
    btSphereShape sphere{0.3f};
    btBoxShape box{btVector3(0.25f, 0.25f, 0.25f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // The seed alone decides the layout, so two scenes of different world types built from one
    // seed start out alike, body for body.
    explicit BulletScene(unsigned seed) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // The ground must be added first: index 0 is what disturb() and the sleep count skip. Its
        // half height of 0.5 around y = -0.5 puts the top at y = 0.
        addBody(0.f, &groundShape, btVector3(0, -0.5f, 0));
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> spread(-8.f, 8.f), height(0.5f, 4.f);
        for (int i = 0; i < 40; ++i)
            addBody(1.f, i % 2 ? static_cast<btCollisionShape*>(&box) : &sphere,
                    btVector3(spread(rng), height(rng), spread(rng)));
    }
    // This runs before the members are destroyed. The bodies vector dies before the world does, so
    // without the removal the world would be left holding pointers to freed bodies.
    ~BulletScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void addBody(float mass, btCollisionShape* shape, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        // Bullet treats zero mass as static, and the inertia then stays zero.
        if (mass > 0.f) shape->calculateLocalInertia(mass, inertia);
        // With a null motion state the starting pose comes from m_startWorldTransform, and the
        // current pose is read straight from the body.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_angularDamping = 0.05f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
};

// Comparing bytes is stricter than ==: 0 and -0 differ, while two NaNs with the same bits match. T
// should have no padding, since memcmp would compare that too.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The components are compared one by one because btVector3 stores a fourth value that is no part
// of the pose and may differ harmlessly.
bool sameTransform(const btTransform& a, const btTransform& b) {
    for (int r = 0; r < 3; ++r)
        if (!sameBits(a.getBasis()[r].x(), b.getBasis()[r].x()) ||
            !sameBits(a.getBasis()[r].y(), b.getBasis()[r].y()) ||
            !sameBits(a.getBasis()[r].z(), b.getBasis()[r].z()))
            return false;
    return sameBits(a.getOrigin().x(), b.getOrigin().x()) && sameBits(a.getOrigin().y(), b.getOrigin().y()) &&
           sameBits(a.getOrigin().z(), b.getOrigin().z());
}

bool sameVector(const btVector3& a, const btVector3& b) {
    return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()) && sameBits(a.z(), b.z());
}

// Every contact point's impulses (normal and both lateral), to the bit: they carry into the next
// step, so a solve that ends them differently diverges later even when the bodies agree now.
template <class Trimmed, class Plain>
::testing::AssertionResult sameContacts(const Trimmed& trimmed, const Plain& plain) {
    // Manifolds are paired by index, so the counts must agree before the loop, and both
    // dispatchers must also keep their manifolds in the same order.
    if (trimmed.dispatcher.getNumManifolds() != plain.dispatcher.getNumManifolds())
        return ::testing::AssertionFailure() << "manifold count";
    for (int m = 0; m < plain.dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& a = *trimmed.dispatcher.getManifoldByIndexInternal(m);
        const btPersistentManifold& b = *plain.dispatcher.getManifoldByIndexInternal(m);
        if (a.getNumContacts() != b.getNumContacts())
            return ::testing::AssertionFailure() << "manifold " << m << " points";
        for (int p = 0; p < b.getNumContacts(); ++p) {
            const btManifoldPoint& x = a.getContactPoint(p);
            const btManifoldPoint& y = b.getContactPoint(p);
            if (!sameBits(x.m_appliedImpulse, y.m_appliedImpulse) ||
                !sameBits(x.m_appliedImpulseLateral1, y.m_appliedImpulseLateral1) ||
                !sameBits(x.m_appliedImpulseLateral2, y.m_appliedImpulseLateral2))
                return ::testing::AssertionFailure() << "manifold " << m << " point " << p << " impulse";
        }
    }
    return ::testing::AssertionSuccess();
}

// What the engine does to bodies between steps: impulses, velocities, torques, moves by hand
// (each of which wakes the body), and a damping change on a sleeping one (which does not).
template <class Scene>
void disturb(Scene& scene, std::mt19937& rng) {
    // With 41 bodies this draws 1 to 40, leaving out the ground. Both scenes hold equally many
    // bodies, so equally seeded generators pick the same body and the same action in each.
    std::uniform_int_distribution<size_t> pick(1, scene.bodies.size() - 1);
    std::uniform_int_distribution<int> what(0, 4);
    btRigidBody& body = *scene.bodies[pick(rng)];
    switch (what(rng)) {
        case 0:
            // Bullet's impulse and velocity setters do not wake a sleeping body, so it is
            // activated explicitly here and in the cases below.
            body.activate(true);
            body.applyCentralImpulse(btVector3(1.f, 2.f, 0.f));
            break;
        case 1:
            body.activate(true);
            body.setLinearVelocity(btVector3(0.f, 1.f, -1.f));
            break;
        case 2:
            body.activate(true);
            body.applyTorqueImpulse(btVector3(0.f, 0.3f, 0.f));
            break;
        case 3: {
            btTransform moved = body.getWorldTransform();
            moved.getOrigin() += btVector3(0.f, 0.5f, 0.f);
            body.setWorldTransform(moved);
            // setWorldTransform leaves the interpolation pose alone, so it is set too; otherwise
            // it would still hold the place from before the move.
            body.setInterpolationWorldTransform(moved);
            body.activate(true);
            break;
        }
        default:
            // There is deliberately no activate() here. The new damping replaces the 0 linear and
            // 0.05 angular of the start and stays with the body for the rest of the run.
            body.setDamping(0.1f, 0.2f);
            break;
    }
}

class BulletDynamicsWorldTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(BulletDynamicsWorldTest, StepsEveryBodyExactlyAsBulletsOwnWorld) {
    auto trimmed = std::make_unique<BulletScene<engine::BulletDynamicsWorld>>(GetParam());
    auto plain = std::make_unique<BulletScene<btDiscreteDynamicsWorld>>(GetParam());
    // Each world needs a generator of its own. Drawing from a shared one would give the second
    // world different disturbances from the first.
    std::mt19937 rngTrimmed(GetParam() * 7u), rngPlain(GetParam() * 7u);
    int sleepingSteps = 0;
    for (int step = 0; step < 900; ++step) {
        // The first disturbance comes at step 425, after 8.5 simulated seconds in which bodies can
        // settle and fall asleep. The last comes at 875, which makes 19 in all.
        if (step > 400 && step % 25 == 0) {
            disturb(*trimmed, rngTrimmed);
            disturb(*plain, rngPlain);
        }
        // The longer step from 700 on makes the two worlds agree across a change of time step as
        // well.
        const float dt = step < 700 ? 0.02f : 0.025f;
        // In Bullet, a maximum of 0 substeps means one step of exactly dt, with no time left over
        // to carry into the next call.
        trimmed->world.stepSimulation(dt, 0, dt);
        plain->world.stepSimulation(dt, 0, dt);
        // Both scenes added their bodies in the same order, so equal indices are counterparts. The
        // assertions end the test at the first difference, since later ones would merely follow
        // from it.
        for (size_t i = 0; i < plain->bodies.size(); ++i) {
            const btRigidBody& a = *trimmed->bodies[i];
            const btRigidBody& b = *plain->bodies[i];
            ASSERT_TRUE(sameTransform(a.getWorldTransform(), b.getWorldTransform()))
                << "step " << step << " body " << i;
            ASSERT_TRUE(sameTransform(a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform()))
                << "step " << step << " body " << i;
            ASSERT_TRUE(sameVector(a.getLinearVelocity(), b.getLinearVelocity()))
                << "step " << step << " body " << i;
            ASSERT_TRUE(sameVector(a.getAngularVelocity(), b.getAngularVelocity()))
                << "step " << step << " body " << i;
            ASSERT_EQ(a.getActivationState(), b.getActivationState()) << "step " << step << " body " << i;
            // This counts one per sleeping body per step. The static ground is left out because
            // Bullet marks it as sleeping, which could add 900 by itself.
            if (i > 0 && b.getActivationState() == ISLAND_SLEEPING) ++sleepingSteps;
        }
        ASSERT_TRUE(sameContacts(*trimmed, *plain)) << "step " << step;
    }
    // Without this check the test could pass with bodies that hardly ever slept, leaving the
    // sleeping code uncompared. The count could reach 36000 at most, from 40 bodies over 900
    // steps.
    EXPECT_GT(sleepingSteps, 1000) << "bodies slept through many steps, and were woken";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BulletDynamicsWorldTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
