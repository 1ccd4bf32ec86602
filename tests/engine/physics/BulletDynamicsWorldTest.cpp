// The engine's trimmed Bullet world against Bullet's own, stepped side by side over the same
// seeded scene: bodies falling, settling, sleeping and woken in every way the engine wakes them.
// Every pose, interpolation pose, velocity and activation state must match to the bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/physics/BulletDynamicsWorld.h"

// Bullet's count of contact rows solved with a split impulse (not in its headers).
extern int gNumSplitImpulseRecoveries;

namespace {

// One Bullet world of either kind, with the shapes the scenes below are made of.
template <class WorldType>
struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    WorldType world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(20, 0.5f, 20)};
    btSphereShape sphere{0.3f};
    btBoxShape box{btVector3(0.25f, 0.25f, 0.25f)};
    btBoxShape paddle{btVector3(0.2f, 0.3f, 9.f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    BulletScene() { world.setGravity(btVector3(0, -9.81f, 0)); }
    ~BulletScene() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    btRigidBody& addBody(float mass, btCollisionShape* shape, const btVector3& at, int flags = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_angularDamping = 0.05f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() | flags);
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }
};

// A ground box and a few dozen bodies falling onto it.
template <class Scene>
void fallingBodies(Scene& scene, unsigned seed) {
    scene.addBody(0.f, &scene.groundShape, btVector3(0, -0.5f, 0));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> spread(-8.f, 8.f), height(0.5f, 4.f);
    for (int i = 0; i < 40; ++i)
        scene.addBody(1.f, i % 2 ? static_cast<btCollisionShape*>(&scene.box) : &scene.sphere,
                      btVector3(spread(rng), height(rng), spread(rng)));
}

// 400 stacks of one to three bodies on one static floor: islands enough for several of Bullet's
// batches. Every fifth stack starts sunk 6 cm into the floor and into itself (deep enough for
// split impulses), and a kinematic paddle later sweeps across a band of stacks, pushing them
// into each other; a joint can tie two bodies of the first stack.
template <class Scene>
void manyIslands(Scene& scene, unsigned seed, bool joint) {
    scene.addBody(0.f, &scene.groundShape, btVector3(0, -0.5f, 0));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> height(1, 3);
    std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
    for (int stack = 0; stack < 400; ++stack) {
        const float sink = stack % 5 == 0 ? 0.06f : 0.f;
        const float x = -17.1f + 1.8f * static_cast<float>(stack % 20);
        const float z = -17.1f + 1.8f * static_cast<float>(stack / 20);
        float y = -sink;
        for (int k = height(rng); k > 0; --k) {
            const bool isBox = (stack + k) % 2 == 0;
            const float half = isBox ? 0.25f : 0.3f;
            scene.addBody(1.f, isBox ? static_cast<btCollisionShape*>(&scene.box) : &scene.sphere,
                          btVector3(x + jitter(rng), y + half, z + jitter(rng)));
            y += 2.f * half - sink;
        }
    }
    btRigidBody& paddle = scene.addBody(0.f, &scene.paddle, btVector3(-16.f, 0.3f, 0.f),
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
    paddle.setActivationState(DISABLE_DEACTIVATION);
    if (joint) {
        scene.joints.push_back(std::make_unique<btPoint2PointConstraint>(
            *scene.bodies[1], *scene.bodies[2], btVector3(0, 0.3f, 0), btVector3(0, -0.3f, 0)));
        scene.world.addConstraint(scene.joints.back().get());
    }
}

// Moves the paddle (the last body) along x from step 200 on, as the engine moves a kinematic body.
template <class Scene>
void movePaddle(Scene& scene, int step) {
    btTransform pose = scene.bodies.back()->getWorldTransform();
    pose.getOrigin().setX(-19.5f + 0.05f * static_cast<float>(std::max(0, step - 200)));
    scene.bodies.back()->setWorldTransform(pose);
}

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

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

// Every body's pose, interpolation pose, velocities and activation state, and every contact
// point's impulses, to the bit.
template <class Trimmed, class Plain>
::testing::AssertionResult sameState(const Trimmed& trimmed, const Plain& plain) {
    for (size_t i = 0; i < plain.bodies.size(); ++i) {
        const btRigidBody& a = *trimmed.bodies[i];
        const btRigidBody& b = *plain.bodies[i];
        if (!sameTransform(a.getWorldTransform(), b.getWorldTransform()) ||
            !sameTransform(a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform()))
            return ::testing::AssertionFailure() << "body " << i << " pose";
        if (!sameVector(a.getLinearVelocity(), b.getLinearVelocity()) ||
            !sameVector(a.getAngularVelocity(), b.getAngularVelocity()))
            return ::testing::AssertionFailure() << "body " << i << " velocity";
        if (a.getActivationState() != b.getActivationState())
            return ::testing::AssertionFailure() << "body " << i << " activation";
    }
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

template <class Scene>
int sleepingBodies(const Scene& scene) {
    int sleeping = 0;
    for (const auto& b : scene.bodies)
        if (!b->isStaticOrKinematicObject() && b->getActivationState() == ISLAND_SLEEPING) ++sleeping;
    return sleeping;
}

// What the engine does to bodies between steps: impulses, velocities, torques, moves by hand
// (each of which wakes the body), and a damping change on a sleeping one (which does not).
template <class Scene>
void disturb(Scene& scene, std::mt19937& rng) {
    std::uniform_int_distribution<size_t> pick(1, scene.bodies.size() - 1);
    std::uniform_int_distribution<int> what(0, 4);
    btRigidBody& body = *scene.bodies[pick(rng)];
    if (body.isStaticOrKinematicObject()) return;
    switch (what(rng)) {
        case 0:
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
            body.setInterpolationWorldTransform(moved);
            body.activate(true);
            break;
        }
        default:
            body.setDamping(0.1f, 0.2f);
            break;
    }
}

class BulletDynamicsWorldTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(BulletDynamicsWorldTest, StepsEveryBodyExactlyAsBulletsOwnWorld) {
    auto trimmed = std::make_unique<BulletScene<engine::BulletDynamicsWorld>>();
    auto plain = std::make_unique<BulletScene<btDiscreteDynamicsWorld>>();
    fallingBodies(*trimmed, GetParam());
    fallingBodies(*plain, GetParam());
    std::mt19937 rngTrimmed(GetParam() * 7u), rngPlain(GetParam() * 7u);
    int sleepingSteps = 0;
    for (int step = 0; step < 900; ++step) {
        if (step > 400 && step % 25 == 0) {
            disturb(*trimmed, rngTrimmed);
            disturb(*plain, rngPlain);
        }
        const float dt = step < 700 ? 0.02f : 0.025f;
        trimmed->world.stepSimulation(dt, 0, dt);
        plain->world.stepSimulation(dt, 0, dt);
        ASSERT_TRUE(sameState(*trimmed, *plain)) << "step " << step;
        sleepingSteps += sleepingBodies(*plain);
    }
    EXPECT_GT(sleepingSteps, 1000) << "bodies slept through many steps, and were woken";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BulletDynamicsWorldTest, ::testing::Values(1u, 2u, 3u));

struct IslandCase {
    const char* name;
    unsigned workers;
    unsigned seed;
    bool joint;
};

class IslandBatchSolverTest : public ::testing::TestWithParam<IslandCase> {};

// The islands solved in batches over a pool of any size end as in Bullet's own world, and so
// does Bullet's count of split impulses; with a joint the step is left to Bullet.
TEST_P(IslandBatchSolverTest, SolvesManyIslandsExactlyAsBulletsOwnWorld) {
    const IslandCase& c = GetParam();
    engine::WorkerPool pool(c.workers);
    auto trimmed = std::make_unique<BulletScene<engine::BulletDynamicsWorld>>();
    auto plain = std::make_unique<BulletScene<btDiscreteDynamicsWorld>>();
    trimmed->world.setWorkerPool(pool);
    manyIslands(*trimmed, c.seed, c.joint);
    manyIslands(*plain, c.seed, c.joint);
    std::mt19937 rngTrimmed(c.seed * 7u), rngPlain(c.seed * 7u);
    int sleepingSteps = 0, splitImpulses = 0;
    for (int step = 0; step < 600; ++step) {
        if (step > 250 && step % 10 == 0)
            for (int i = 0; i < 4; ++i) {
                disturb(*trimmed, rngTrimmed);
                disturb(*plain, rngPlain);
            }
        movePaddle(*trimmed, step);
        movePaddle(*plain, step);
        const int before = gNumSplitImpulseRecoveries;
        plain->world.stepSimulation(0.02f, 0, 0.02f);
        const int plainSplits = gNumSplitImpulseRecoveries - before;
        trimmed->world.stepSimulation(0.02f, 0, 0.02f);
        ASSERT_EQ(gNumSplitImpulseRecoveries - before - plainSplits, plainSplits) << "step " << step;
        ASSERT_TRUE(sameState(*trimmed, *plain)) << "step " << step;
        sleepingSteps += sleepingBodies(*plain);
        splitImpulses += plainSplits;
    }
    EXPECT_GT(sleepingSteps, 10000) << "stacks slept, and were woken";
    EXPECT_GT(splitImpulses, 0) << "sunk bodies were pushed out with split impulses";
    if (c.joint || c.workers == 0)
        EXPECT_EQ(trimmed->world.sharedSolveSteps(), 0u);
    else
        EXPECT_GT(trimmed->world.sharedSolveSteps(), 300u) << "most steps were solved over the pool";
}

INSTANTIATE_TEST_SUITE_P(Pools, IslandBatchSolverTest,
                         ::testing::Values(IslandCase{"NoWorkers", 0, 1, false},
                                           IslandCase{"OneWorker", 1, 2, false},
                                           IslandCase{"ThreeWorkers", 3, 1, false},
                                           IslandCase{"ThreeWorkersOtherSeed", 3, 3, false},
                                           IslandCase{"ThreeWorkersAndAJoint", 3, 1, true}),
                         [](const ::testing::TestParamInfo<IslandCase>& info) { return info.param.name; });

}  // namespace
