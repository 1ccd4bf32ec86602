// A crowd of agents whose path upkeep is shared over a worker pool walks exactly as the same crowd
// walking agent after agent: every pose, velocity, path, status and plan count the same to the bit,
// frame after frame, through the frames that must run in turn (an agent moved by hand, a door that
// changes the mesh, an agent carried below another, agents stopped and switched off).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using engine::Vec3;

namespace {

constexpr int kAgents = 24;
constexpr int kFrames = 300;
static_assert(kAgents >= static_cast<int>(engine::Navigation::kShareUpkeepFrom) + 2,
              "enough agents to share their upkeep with two of them switched off");

// Chases a goal that circles the level and, now and then, jumps to a point drawn from its own
// seeded sequence (a far one plans a whole new path; some lie on the island nothing reaches).
class Chaser : public engine::Component {
  public:
    int index = 0;
    std::mt19937 random;
    Vec3 jumpedTo{0.f};
    int jumpFrames = 0;
    void update() override {
        const auto frame = static_cast<long>(world().time().frameCount);
        if ((frame + index * 7) % 53 == 0) {
            std::uniform_real_distribution<float> across(-13.f, 13.f);
            jumpedTo = (random() % 5 == 0) ? Vec3(30.f, 0.f, 0.f) : Vec3(across(random), 0.f, across(random));
            jumpFrames = 30;
        }
        if (jumpFrames > 0) {
            --jumpFrames;
            agent().setDestination(jumpedTo);
            return;
        }
        const float a = static_cast<float>(frame) * 0.02f + static_cast<float>(index) * 0.26f;
        agent().setDestination({std::cos(a) * 9.f, 0.f, std::sin(a) * 9.f});
    }
    engine::NavMeshAgent& agent() { return *gameObject().getComponent<engine::NavMeshAgent>(); }
};

// A 30 x 30 m floor whose walls bend the paths, a door beside the middle, an island off the side,
// and the crowd in a block at one end.
bool buildCrowd(engine::World& w, std::string&) {
    engine::GameObject& level = w.createObject("Level");
    level.addComponent<engine::NavMeshSurface>();
    auto add = [&](const char* name, Vec3 position, Vec3 size) -> engine::GameObject& {
        engine::GameObject& o = w.createObject(name, &level);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>().size = size;
        return o;
    };
    add("Floor", {0, -0.5f, 0}, {30, 1, 30});
    add("Island", {30, -0.5f, 0}, {4, 1, 4});
    for (int row = -1; row <= 1; ++row)
        add("Wall", {static_cast<float>(row) * 3.f, 1.5f, row * 6.f}, {14, 3, 0.4f});
    add("Door", {9, 1.5f, 0}, {3, 3, 0.2f}).addComponent<engine::NavMeshObstacle>();
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject& ghost = w.createObject("Ghost" + std::to_string(i));
        ghost.transform().setPosition(
            {-6.f + static_cast<float>(i % 6) * 1.3f, 0.f, -12.f + static_cast<float>(i / 6) * 1.3f});
        auto& agent = ghost.addComponent<engine::NavMeshAgent>();
        agent.speed = 2.f + static_cast<float>(i % 4) * 0.5f;
        agent.acceleration = 6.f + static_cast<float>(i % 3) * 4.f;
        agent.stoppingDistance = (i % 5 == 0) ? 1.5f : 0.f;
        agent.radius = 0.4f + static_cast<float>(i % 3) * 0.1f;
        auto& chaser = ghost.addComponent<Chaser>();
        chaser.index = i;
        chaser.random.seed(static_cast<unsigned>(1000 + i));
    }
    return true;
}

// What a frame left: every number the agents and their objects show, as bits.
using Trace = std::vector<std::vector<std::uint32_t>>;

void record(const std::vector<engine::GameObject*>& ghosts, std::vector<std::uint32_t>& out) {
    auto put = [&](float v) { out.push_back(std::bit_cast<std::uint32_t>(v)); };
    auto putVec = [&](const Vec3& v) {
        put(v.x);
        put(v.y);
        put(v.z);
    };
    for (const engine::GameObject* g : ghosts) {
        const engine::GameObject& ghost = *g;
        const auto& agent = *ghost.getComponent<engine::NavMeshAgent>();
        putVec(ghost.transform().position());
        const engine::Quat r = ghost.transform().rotation();
        for (int k = 0; k < 4; ++k) put(r[k]);
        putVec(agent.velocity());
        put(agent.remainingDistance());
        out.push_back(static_cast<std::uint32_t>(agent.pathStatus()));
        out.push_back(static_cast<std::uint32_t>(agent.plansMade()));
        out.push_back((agent.pathPending() ? 1u : 0u) | (agent.isOnNavMesh() ? 2u : 0u));
        out.push_back(static_cast<std::uint32_t>(agent.corners().size()));
        for (const Vec3& corner : agent.corners()) putVec(corner);
    }
}

struct CrowdRun {
    Trace trace;
    std::uint64_t sharedFrames = 0;
};

// Plays the crowd for kFrames frames with the agents' upkeep on a pool of `workers` threads,
// upsetting it now and then in ways that must not be shared out.
CrowdRun play(unsigned workers) {
    engine::WorkerPool pool(workers);
    engine::World world;
    world.addSystem<engine::PhysicsWorld>();
    auto& navigation = world.addSystem<engine::Navigation>();
    navigation.setWorkerPool(pool, engine::Navigation::UpkeepSharing::Always);
    world.scenes().set(0, "crowd", buildCrowd);
    EXPECT_TRUE(world.startAt(0));
    std::vector<engine::GameObject*> ghosts;  // found while all are active
    for (int i = 0; i < kAgents; ++i) ghosts.push_back(world.findObject("Ghost" + std::to_string(i)));
    auto ghost = [&](int i) { return ghosts[static_cast<size_t>(i)]; };
    auto agent = [&](int i) { return ghost(i)->getComponent<engine::NavMeshAgent>(); };
    // The door set down on an agent: the tile under it is rebuilt (its polygons renamed) and the
    // agent stands in the cut, off the mesh, until it is put back at the cut's edge.
    auto doorOn = [&](int i) {
        world.findObject("Door")->transform().setPosition(ghost(i)->transform().position() +
                                                          Vec3(0, 1.5f, 0));
    };
    auto putByHand = [&](int i, Vec3 at) { ghost(i)->transform().setPosition(at); };
    const std::vector<std::pair<int, std::function<void()>>> upsets = {
        {8, [&] { doorOn(23); }},  // in the thick of the crowd, at the end of its order
        {40, [&] { putByHand(3, Vec3(5, 0, 10)); }},
        {70, [&] { doorOn(0); }},
        {100, [&] { ghost(6)->transform().setParent(&ghost(5)->transform()); }},  // carried by one
        {160, [&] { ghost(6)->transform().setParent(nullptr); }},                 // walking before it
        {120, [&] { agent(2)->isStopped = true; }},
        {130, [&] { doorOn(12); }},
        {190, [&] { agent(2)->isStopped = false; }},
        {200, [&] { agent(7)->setEnabled(false); }},
        {210, [&] { ghost(8)->setActive(false); }},
        {230, [&] { agent(7)->setEnabled(true); }},
        {250, [&] { putByHand(9, Vec3(40, 0, 40)); }},  // off the mesh
        {270, [&] { putByHand(9, Vec3(-3, 0, -3)); }},  // back on it
    };
    CrowdRun run;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (const auto& [at, upset] : upsets)
            if (at == frame) upset();
        world.step();
        run.trace.emplace_back();
        record(ghosts, run.trace.back());
    }
    run.sharedFrames = navigation.sharedUpkeepFrames();
    return run;
}

// The first frame at which two traces differ, or -1.
int firstDifference(const Trace& a, const Trace& b) {
    for (size_t f = 0; f < a.size() && f < b.size(); ++f)
        if (a[f] != b[f]) return static_cast<int>(f);
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

class SharedUpkeepTest : public ::testing::TestWithParam<unsigned> {
  protected:
    // The crowd walking agent after agent: the reference every shared run must match.
    static const CrowdRun& inTurn() {
        static const CrowdRun run = play(0);
        return run;
    }
};

TEST_P(SharedUpkeepTest, TheCrowdWalksToTheBitAsItDoesAgentAfterAgent) {
    ASSERT_EQ(inTurn().sharedFrames, 0u) << "without workers nothing is shared";
    const CrowdRun shared = play(GetParam());
    EXPECT_EQ(firstDifference(inTurn().trace, shared.trace), -1) << "the first frame that differs";
    EXPECT_GT(shared.sharedFrames, static_cast<std::uint64_t>(kFrames / 2))
        << "most frames shared their upkeep";
    EXPECT_LT(shared.sharedFrames, static_cast<std::uint64_t>(kFrames - 60))
        << "the frames of a hand move, a mesh change or a carried agent ran in turn";
}

INSTANTIATE_TEST_SUITE_P(Workers, SharedUpkeepTest, ::testing::Values(1u, 3u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return std::to_string(info.param) + "Workers";
                         });

}  // namespace
