// The collision pairs of a step, with their distance queries shared out over worker threads, end
// exactly as Bullet's own loop ends them: the same seeded scene, played once on a pool without
// workers (Bullet's loop) and once on a pool of three, must give the same bits in every pose,
// velocity, manifold (in the same order) and contact point, and the same contact events, frame
// after frame. The scene passes through every case that keeps pairs off the pool: few pairs, new
// pairs, compound bodies, capsules against capsules and spheres, spheres against spheres, a
// contact callback set, colliders disabled and bodies destroyed, and triggers and sleeping bodies.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/WorkerPool.h"
#include "engine/physics/BulletPairDispatcher.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Vec3;

namespace {

constexpr int kFrames = 360;

bool keepContact(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                 int, int) {
    return false;
}

// Everything a frame leaves behind, as bits, and the contact events in the order they came.
struct Trace {
    std::vector<std::uint32_t> bits;
    std::vector<std::string> events;
    std::vector<size_t> frameEnds;  ///< where each frame's bits end
    long sharedPairs = 0;

    void add(float v) { bits.push_back(std::bit_cast<std::uint32_t>(v)); }
    void add(const Vec3& v) { add(v.x), add(v.y), add(v.z); }
    void add(const btVector3& v) { add(v.x()), add(v.y()), add(v.z()); }
};

// A grid of static boxes, bodies of every shape dropped onto it a few at a time, a trigger, and
// disturbances: pushes, moves by hand, a collider switched off and on, bodies destroyed.
class Scene {
  public:
    explicit Scene(engine::WorkerPool& pool) { physics.setWorkerPool(pool); }

    Trace play() {
        Trace trace;
        for (int x = 0; x < 8; ++x)
            for (int z = 0; z < 8; ++z)
                box("ground", {static_cast<float>(x) * 2.f, -0.5f, static_cast<float>(z) * 2.f},
                    {2.f, 1.f, 2.f});
        engine::GameObject& zone = box("zone", {7.f, 1.f, 7.f}, {4.f, 2.f, 4.f});
        zone.getComponent<engine::BoxCollider>()->isTrigger = true;
        recorders.push_back(&zone.addComponent<physicstest::ContactRecorder>());
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame < 60) spawn(3);
            if (frame > 80 && frame % 15 == 0) disturb();
            // A contact callback keeps every pair on Bullet's own loop while it is set.
            gContactAddedCallback = frame >= 200 && frame < 230 ? keepContact : nullptr;
            world.stepFrames(1);
            record(trace, frame);
        }
        gContactAddedCallback = nullptr;
        trace.sharedPairs =
            static_cast<engine::BulletPairDispatcher*>(physics.bulletWorld().getDispatcher())->sharedPairs();
        return trace;
    }

  private:
    engine::GameObject& box(const std::string& name, const Vec3& at, const Vec3& size) {
        engine::GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().size = size;
        return o;
    }

    void spawn(int count) {
        std::uniform_real_distribution<float> spread(0.f, 14.f), height(1.f, 5.f);
        for (int i = 0; i < count; ++i) {
            const std::string name = "b" + std::to_string(bodies.size());
            engine::GameObject& o = world.createObject(name);
            o.transform().setPosition({spread(rng), height(rng), spread(rng)});
            switch (bodies.size() % 5) {
                case 0:
                    o.addComponent<engine::SphereCollider>().radius = 0.3f;
                    break;
                case 1:
                    o.addComponent<engine::BoxCollider>().size = Vec3(0.5f);
                    break;
                case 2: {
                    auto& capsule = o.addComponent<engine::CapsuleCollider>();
                    capsule.radius = 0.2f;
                    capsule.height = 0.8f;
                    capsule.direction = static_cast<int>(bodies.size() % 3);
                    break;
                }
                case 3: {  // two shapes: a compound
                    o.addComponent<engine::BoxCollider>().size = Vec3(0.4f);
                    engine::GameObject& knob = world.createObject(name + "knob");
                    knob.transform().setParent(&o.transform());
                    knob.transform().setLocalPosition({0.f, 0.4f, 0.f});
                    knob.addComponent<engine::SphereCollider>().radius = 0.2f;
                    break;
                }
                default:
                    o.addComponent<engine::SphereCollider>().radius = 0.45f;
                    break;
            }
            bodies.push_back(&o.addComponent<engine::Rigidbody>());
            recorders.push_back(&o.addComponent<physicstest::ContactRecorder>());
        }
    }

    void disturb() {
        std::uniform_int_distribution<size_t> pick(0, bodies.size() - 1);
        engine::Rigidbody* body = bodies[pick(rng)];
        if (!body) return;
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
            case 0:
                body->addForce({1.f, 4.f, -2.f}, engine::ForceMode::Impulse);
                break;
            case 1:
                body->transform().setPosition(body->transform().position() + Vec3(0.f, 1.5f, 0.f));
                break;
            case 2: {
                engine::Collider* c = body->gameObject().getComponent<engine::Collider>();
                c->setEnabled(!c->enabled());
                break;
            }
            case 3:
                body->setAngularVelocity({0.f, 3.f, 1.f});
                break;
            default:
                for (auto& r : recorders)
                    if (r && &r->gameObject() == &body->gameObject()) r = nullptr;
                world.destroy(body->gameObject());
                for (auto& b : bodies)
                    if (b == body) b = nullptr;
                break;
        }
    }

    void record(Trace& trace, int frame) {
        for (const engine::Rigidbody* b : bodies) {
            if (!b) continue;
            trace.add(b->transform().position());
            trace.add(b->transform().rotation().w), trace.add(b->transform().rotation().x);
            trace.add(b->transform().rotation().y), trace.add(b->transform().rotation().z);
            trace.add(b->velocity());
            trace.add(b->angularVelocity());
        }
        btDispatcher& dispatcher = *physics.bulletWorld().getDispatcher();
        trace.bits.push_back(static_cast<std::uint32_t>(dispatcher.getNumManifolds()));
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
            trace.add(m.getBody0()->getWorldTransform().getOrigin());
            trace.add(m.getBody1()->getWorldTransform().getOrigin());
            for (int p = 0; p < m.getNumContacts(); ++p) {
                const btManifoldPoint& point = m.getContactPoint(p);
                trace.add(point.m_positionWorldOnB);
                trace.add(point.m_normalWorldOnB);
                trace.add(point.m_distance1);
                trace.add(point.m_appliedImpulse);
                trace.bits.push_back(static_cast<std::uint32_t>(point.m_lifeTime));
            }
        }
        trace.frameEnds.push_back(trace.bits.size());
        // Within a step the events follow the colliders' addresses, which differ between the two
        // runs; everything else about their order follows the manifolds compared above.
        const auto first = static_cast<long>(trace.events.size());
        for (auto* r : recorders) {
            if (!r) continue;
            for (const std::string& e : r->events)
                trace.events.push_back(std::to_string(frame) + " " + r->gameObject().name() + " " + e);
            r->events.clear();
        }
        std::sort(trace.events.begin() + first, trace.events.end());
    }

    engine::World world;
    engine::PhysicsWorld& physics = world.addSystem<engine::PhysicsWorld>();
    std::mt19937 rng{7};
    std::vector<engine::Rigidbody*> bodies;
    std::vector<physicstest::ContactRecorder*> recorders;
};

size_t firstDifferentFrame(const Trace& a, const Trace& b) {
    for (size_t f = 0; f < a.frameEnds.size() && f < b.frameEnds.size(); ++f) {
        const size_t begin = f == 0 ? 0 : a.frameEnds[f - 1];
        if (a.frameEnds[f] != b.frameEnds[f] ||
            !std::equal(a.bits.begin() + static_cast<long>(begin),
                        a.bits.begin() + static_cast<long>(a.frameEnds[f]),
                        b.bits.begin() + static_cast<long>(begin)))
            return f;
    }
    return a.frameEnds.size();
}

TEST(PairDispatcherTest, PairsSharedOutOverWorkersEndAsBulletsOwnLoopEndsThem) {
    engine::WorkerPool alone(0), three(3);
    const Trace bullet = Scene(alone).play();
    const Trace shared = Scene(three).play();
    EXPECT_EQ(bullet.sharedPairs, 0) << "a pool without workers keeps Bullet's own loop";
    EXPECT_GT(shared.sharedPairs, 20000) << "most pairs of the busy frames had their query on the pool";
    EXPECT_EQ(firstDifferentFrame(bullet, shared), static_cast<size_t>(kFrames))
        << "first frame that differs";
    EXPECT_EQ(bullet.events, shared.events);
    EXPECT_GT(bullet.events.size(), 100u);
}

// A hashed pair cache whose walk over its pairs is its own: Bullet's loop asks the cache to walk
// them, so the dispatcher must too.
class CountingPairCache : public btHashedOverlappingPairCache {
  public:
    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher) override {
        ++walks;
        btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher);
    }
    int walks = 0;
};

struct CacheRun {
    long sharedPairs;
    int manifolds;
    int walks;  ///< of a counting cache, by the steps (removing the objects walks it too)
};

// A penetration solver with state of its own (a count of its calls), which the workers must not
// share.
struct CountingDepthSolver : btGjkEpaPenetrationDepthSolver {
    bool calcPenDepth(btSimplexSolverInterface& simplex, const btConvexShape* a, const btConvexShape* b,
                      const btTransform& poseA, const btTransform& poseB, btVector3& v, btVector3& onA,
                      btVector3& onB, btIDebugDraw* draw) override {
        ++calls;
        return btGjkEpaPenetrationDepthSolver::calcPenDepth(simplex, a, b, poseA, poseB, v, onA, onB, draw);
    }
    int calls = 0;
};

// Spheres on boxes (resting, or sunk to their centres into them), more pairs than a step needs
// to share its queries, in a bare Bullet collision world on `Cache`, detected a few times over;
// with `solver`, their algorithms are made with that penetration solver.
template <class Cache>
CacheRun detectSpheresOnBoxes(Cache& cache, float sphereHeight = 0.6f,
                              btConvexPenetrationDepthSolver* solver = nullptr) {
    constexpr int kPairs = 2 * engine::BulletPairDispatcher::kMinParallelPairs;
    engine::WorkerPool three(3);
    btDefaultCollisionConfiguration configuration;
    engine::BulletPairDispatcher dispatcher(&configuration);
    dispatcher.setWorkerPool(three);
    btConvexConvexAlgorithm::CreateFunc withSolver(solver);
    if (solver) {
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &withSolver);
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &withSolver);
    }
    btDbvtBroadphase broadphase(&cache);
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape sphere(0.3f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    for (int i = 0; i < 2 * kPairs; ++i) {
        auto& o = objects.emplace_back(std::make_unique<btCollisionObject>());
        o->setCollisionShape(i % 2 ? static_cast<btCollisionShape*>(&sphere) : &box);
        o->getWorldTransform().setOrigin(
            btVector3(3.f * static_cast<float>(i / 2), i % 2 ? sphereHeight : 0.f, 0.f));
        world.addCollisionObject(o.get());
    }
    for (int step = 0; step < 3; ++step) world.performDiscreteCollisionDetection();
    CacheRun run{dispatcher.sharedPairs(), dispatcher.getNumManifolds(), 0};
    if constexpr (std::is_same_v<Cache, CountingPairCache>) run.walks = cache.walks;
    for (auto& o : objects) world.removeCollisionObject(o.get());
    return run;
}

TEST(PairDispatcherTest, APairCacheThatWalksItsOwnWayKeepsBulletsLoop) {
    btHashedOverlappingPairCache plain;
    const CacheRun shared = detectSpheresOnBoxes(plain);
    EXPECT_GT(shared.sharedPairs, 0) << "Bullet's own hashed cache has its queries shared out";
    CountingPairCache counting;
    const CacheRun own = detectSpheresOnBoxes(counting);
    EXPECT_EQ(own.walks, 3) << "every step walks the pairs through the cache";
    EXPECT_EQ(own.sharedPairs, 0);
    EXPECT_EQ(own.manifolds, shared.manifolds);
}

// The queries run the pair's penetration solver on the workers, which is sound only for Bullet's
// own GJK-EPA one (it keeps no state): with any other, the pairs stay on this thread.
TEST(PairDispatcherTest, AnotherPenetrationSolverKeepsBulletsLoop) {
    btHashedOverlappingPairCache plain;
    EXPECT_GT(detectSpheresOnBoxes(plain, 0.3f).sharedPairs, 0) << "with Bullet's own solver";
    CountingDepthSolver counting;
    btHashedOverlappingPairCache cache;
    const CacheRun run = detectSpheresOnBoxes(cache, 0.3f, &counting);
    EXPECT_GT(counting.calls, 0) << "the sunk spheres need the penetration solver";
    EXPECT_EQ(run.sharedPairs, 0);
}

}  // namespace
