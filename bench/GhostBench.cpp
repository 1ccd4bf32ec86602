// Ghosts on the arena fixture: six chasing ghosts following a player who walks in circles and
// four patrols walking their circuits, as in play (a moving destination every frame, a new point
// on arrival). The whole frame, its heap allocations, and the navigation of those ten agents
// against the same queries made straight on Detour (corridors, re-plans, corners, moves, and
// avoidance where agents are near one another).

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/RatioReporter.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "game/flow/Endtrigger.h"
#include "game/ghosts/AIghost.h"
#include "game/ghosts/Devilghost.h"
#include "game/ghosts/GhostAttack.h"
#include "game/ghosts/GhostinEnding.h"
#include "game/ghosts/Ghostnoise.h"
#include "game/ghosts/Ghostpatrol.h"
#include "game/ghosts/Ghostradius.h"
#include "game/ghosts/Hiddenmotiveghost.h"
#include "game/ghosts/Noise.h"
#include "game/player/Look.h"

namespace {

using engine::Vec3;

// Three benchmarks share one scene set-up. The first times whole world frames; the second switches
// off the agents' other components, sets their goals itself and runs just the navigation phase;
// the third takes the mesh, start positions and circuits from the second and repeats the work with
// hand-written Detour calls. Each set-up plays a full warm-up circle before timing begins, and the
// latter two add sixty frames of their own kind. The main function then holds the results against
// limits, the last being the ratio of the second benchmark to the third.
const char* const kChasers[] = {"NoiseGhost", "AttackGhost", "EndingGhost",
                                "DevilGhost", "RadiusGhost", "MotiveGhost"};
const char* const kPatrols[] = {"PatrolGhost", "ShuffleGhost", "PatrolGhost2", "ShuffleGhost2"};
// Six chasers plus four patrols; the arrays below are sized by this and filled by running through
// both name lists, so a name added to either list needs this raised too.
constexpr int kAgents = 10;

// Frames of one circle of the player.
constexpr int kCircleFrames = 1510;

// Where the player's feet are in frame f: a 6 m circle in the yard at 1.5 m/s.
Vec3 playerAt(long frame) {
    // The angle grows by 0.25 rad per second at 60 frames a second, and 6 m * 0.25 gives the 1.5
    // m/s. A full turn takes 2 pi / 0.25 = 25.1 s, about 1508 frames, which is why 1510 frames
    // cover one circle.
    const float a = static_cast<float>(frame) / 60.f * 0.25f;
    return {std::cos(a) * 6.f, 0.f, -8.f + std::sin(a) * 6.f};
}

// The arena with every chasing ghost hunting (none can kill) and two more patrols.
struct Arena {
    // The world is given a raw pointer to these prefs and is built from the index, so both are
    // declared before it and destroyed after it.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::SceneIndex index;
    std::unique_ptr<engine::World> world;
    engine::GameObject* player = nullptr;
    long frame = 0;

    Arena() {
        engine::LoadError error;
        index.load(std::filesystem::path(NW_SOURCE_DIR) / "tests/fixtures/arena/index.json", error);
        world = engine::WorldFactory::create(prefs.get(), index);
        prefs->setInt("Gate1", 1);
        world->startAt(4);
        player = world->findObject("Player");
        // With these two components off, the player's place comes from movePlayer alone and the
        // path is the same in each run.
        player->getComponent<engine::FirstPersonController>()->setEnabled(false);
        player->getComponent<game::Look>()->setEnabled(false);
        // These two are looked up with the inactive objects included and switched on here, ahead
        // of wakeChasers, which finds its ghosts with the plain findObject.
        for (const char* name : {"DevilGhost", "RadiusGhost"})
            world->findObjectIncludingInactive(name)->setActive(true);
        // The patrols must exist before the first world frame. That frame runs before wakeChasers,
        // so whatever the ghosts set up in it is overridden by the hunting values and not the
        // other way round.
        addPatrols();
        world->step();
        wakeChasers();
        // One whole circle of the player first, so that every situation of the run (the eye
        // coming into view and queueing its delayed calls, say) has been met once: steady play.
        for (int i = 0; i < kCircleFrames; ++i) step();
    }
    // A second fixed circuit and a second shuffled one, over the yard's points.
    void addPatrols() {
        auto point = [&](const char* name) { return engine::ObjectRef(world->findObject(name)); };
        engine::GameObject& fixed = world->createObject("PatrolGhost2");
        fixed.transform().setPosition({10, 0, -2});
        fixed.addComponent<engine::NavMeshAgent>().stoppingDistance = 0.3f;
        auto& ai = fixed.addComponent<game::AIghost>();
        ai.patrolPoints = {point("PatrolPoint1"), point("PatrolPoint2"), point("PatrolPoint0")};
        // A chase distance of zero keeps this ghost on its circuit however near the player comes;
        // the fixture's own PatrolGhost gets the same value below.
        ai.chaseDistance = 0.f;
        engine::GameObject& shuffled = world->createObject("ShuffleGhost2");
        shuffled.transform().setPosition({-13, 0, -8});
        shuffled.addComponent<engine::NavMeshAgent>();
        shuffled.addComponent<game::Ghostpatrol>().patrolPoints = {
            point("StartA"), point("StartB"), point("RunningTrack"), point("PatrolPoint2")};
        world->findObject("PatrolGhost")->getComponent<game::AIghost>()->chaseDistance = 0.f;
    }
    // Every chasing ghost hunts and none is close enough to kill.
    void wakeChasers() {
        // Both flags are static, so they outlive an arena and are shared by the next one; each
        // construction sets them again.
        game::Noise::Chase = true;
        game::Endtrigger::goChase = false;  // the devil hunts; the ending ghost holds the player's place
        // Finds which of the six ghost components the object carries and returns a reference to
        // its kill range, so the loop below can write it. For two kinds it also sets the state
        // that makes them hunt. The last lookup has no null test, so each name in kChasers must
        // carry one of these components.
        auto noKill = [&](const char* name) -> float& {
            engine::GameObject& o = *world->findObject(name);
            if (auto* g = o.getComponent<game::Ghostnoise>()) return g->Crazyrange;
            if (auto* g = o.getComponent<game::GhostAttack>()) return g->Crazyrange;
            if (auto* g = o.getComponent<game::GhostinEnding>()) return g->Crazyrange;
            if (auto* g = o.getComponent<game::Devilghost>()) return g->Crazyrange;
            if (auto* g = o.getComponent<game::Ghostradius>()) {
                g->alreadyinthefield = true;
                return g->Crazyrange;
            }
            auto* g = o.getComponent<game::Hiddenmotiveghost>();
            g->Gotopoint();
            g->chaseDistance = 0.f;
            return g->Crazyrange;
        };
        // A distance is never negative, so a range of -1 is one that no ghost can come within,
        // even when it touches the player.
        for (const char* name : kChasers) noKill(name) = -1.f;
    }
    // The counter is raised before use, so the first position is that of frame 1. It counts
    // warm-up frames as well as measured ones.
    void movePlayer() { player->transform().setPosition(playerAt(++frame)); }
    void step() {
        movePlayer();
        world->step();
    }
    engine::NavMeshAgent& agent(const char* name) const {
        return *world->findObject(name)->getComponent<engine::NavMeshAgent>();
    }
};

// The arena is built outside the timed loop, so loading and the warm-up circle cost nothing here.
// Moving the player is timed with the frame, but its allocations are left out of the count.
void BM_ArenaFrame(benchmark::State& state) {
    Arena arena;
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        arena.movePlayer();
        const long before = bench::threadAllocations;
        arena.world->step();
        allocs += bench::threadAllocations - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    int plans = 0;
    for (const char* name : kChasers) plans += arena.agent(name).plansMade();
    // Both the plan totals and arena.frame reach back into the warm-up circle, so the rate covers
    // the arena's life and not just the timed part. For example, 600 plans over 3000 frames are
    // 600 / 50 s / 6 chasers = 2 per second.
    state.counters["chaser_plans_per_s"] =
        static_cast<double>(plans) / (static_cast<double>(arena.frame) / 60.0) / 6.0;
}
BENCHMARK(BM_ArenaFrame);

// The ten agents' navigation alone: the destinations the ghosts set, then the agents' phase.
struct Driven {
    Arena arena;
    // Slots 0 to 5 hold the chasers in kChasers order and 6 to 9 the patrols. Slot 2 is therefore
    // EndingGhost, which this struct and Direct both pick out by number; reordering the names
    // would stop a different ghost.
    std::array<engine::NavMeshAgent*, kAgents> agents{};
    // Chasers keep an empty circuit, and that emptiness is how the frame code tells them from
    // patrols.
    std::array<std::vector<Vec3>, kAgents> circuits;
    std::array<size_t, kAgents> next{};
    engine::Navigation* navigation = nullptr;

    Driven() {
        for (const char* name : kChasers) arena.world->findObject(name)->setActive(true);
        int i = 0;
        for (const char* name : kChasers) agents[static_cast<size_t>(i++)] = &arena.agent(name);
        for (const char* name : kPatrols) {
            agents[static_cast<size_t>(i)] = &arena.agent(name);
            // The index moves on only here, after both arrays have used it, so an agent and its
            // circuit share a slot.
            circuits[static_cast<size_t>(i++)] = circuitOf(name);
        }
        // From here on this benchmark sets the destinations; the ghosts' components stand aside.
        for (engine::NavMeshAgent* a : agents)
            for (const auto& c : a->gameObject().components())
                if (c.get() != a) c->setEnabled(false);
        navigation = arena.world->system<engine::Navigation>();
    }
    // Copies the points' positions once, from whichever of the two patrol components the object
    // has. Points moved later would not be followed.
    std::vector<Vec3> circuitOf(const char* name) const {
        std::vector<Vec3> points;
        const engine::GameObject& o = *arena.world->findObject(name);
        if (auto* ai = o.getComponent<game::AIghost>())
            for (const auto& p : ai->patrolPoints) points.push_back(p->transform().position());
        if (auto* g = o.getComponent<game::Ghostpatrol>())
            for (const auto& p : g->patrolPoints) points.push_back(p->transform().position());
        return points;
    }
    void frame() {
        arena.movePlayer();
        const Vec3 camera = arena.player->transform().position() + Vec3(0, 1.6f, 0);
        for (size_t i = 0; i < kAgents; ++i) {
            engine::NavMeshAgent& a = *agents[i];
            if (circuits[i].empty()) {
                a.isStopped = i == 2;  // the ending ghost holds still, as in the frame above
                // The goal is renewed each frame even for the stopped ghost, so its path is still
                // kept up to date while it stands.
                a.setDestination(camera);
            } else if (a.remainingDistance() <= std::max(a.stoppingDistance, 0.49f)) {
                // Arrival is judged at 0.49 m or the stopping distance if that is larger, so an
                // agent with 0.3 stops counting at 0.49. The index wraps round: with three points
                // it runs 0, 1, 2, 0. As it starts at 0, the first goal set here is point 1.
                next[i] = (next[i] + 1) % circuits[i].size();
                a.setDestination(circuits[i][next[i]]);
            }
        }
        // Calls the one phase directly instead of stepping the world, which keeps the other
        // systems and components out of the measurement.
        navigation->onPhase(engine::FramePhase::AfterUpdate, *arena.world);
    }
};

// The sixty untimed frames let the agents settle on the goals set here after the ghosts' own.
// Unlike the arena frame, the allocation count spans the whole call, goal setting included.
void BM_ArenaNavigation(benchmark::State& state) {
    Driven driven;
    for (int i = 0; i < 60; ++i) driven.frame();
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::threadAllocations;
        driven.frame();
        allocs += bench::threadAllocations - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_ArenaNavigation);

// The same ten agents written straight on Detour: a corridor each, the same re-plan rule, the
// corners, the move along them, avoidance against neighbours and walls, and the push apart.
struct Direct {
    struct Agent {
        dtPathCorridor corridor;
        dtLocalBoundary walls;
        // The goal of the last full plan, against which target() measures drift, and the velocity
        // really achieved in the last move, which neighbours use for avoidance.
        Vec3 planned{0.f}, velocity{0.f};
        float sincePlan = 0.f, speed = 3.5f, radius = 0.4f;
        bool stopped = false;
        std::vector<Vec3> circuit;
        size_t next = 0;
        // Starting at zero counts as having arrived, so a patrol plans its first leg in the first
        // frame.
        float remaining = 0.f;
    };
    // Owns the mesh that the query and filter pointers below refer to, so it must live as long as
    // they are used. Its own navigation is not run from here; just its player keeps moving.
    Driven source;  // the arena's mesh, its start positions and circuits
    dtNavMeshQuery* query = nullptr;
    const dtQueryFilter* filter = nullptr;
    std::array<Agent, kAgents> agents;
    dtObstacleAvoidanceQuery avoidance;
    dtObstacleAvoidanceParams params{};
    // Scratch space shared by the ten agents. Each corner search overwrites the last one's
    // results, so they must be used before the next search.
    std::array<dtPolyRef, 256> path{};
    std::array<float, 64 * 3> corners{};
    std::array<unsigned char, 64> flags{};
    std::array<dtPolyRef, 64> cornerPolys{};
    // Half sizes of the box searched for the nearest polygon. Reaching 4 m up and down, it finds
    // the floor under a goal set 1.6 m above it.
    const float extents[3] = {2.f, 4.f, 2.f};

    Direct() {
        const engine::NavMesh& mesh = source.navigation->mesh();
        query = mesh.detourQuery();
        filter = &mesh.detourFilter();
        // Room for six circles and sixteen wall segments; walk() stops adding neighbours at six to
        // match.
        avoidance.init(6, 16);
        // In Detour's field order, the sixth value is the time horizon of 1.5 s, the same 1.5 that
        // walk() multiplies by speed to decide how far to look.
        params = {0.4f, 2.f, 0.75f, 0.75f, 2.5f, 1.5f, 33, 7, 2, 5};
        for (size_t i = 0; i < kAgents; ++i) {
            Agent& a = agents[i];
            a.corridor.init(256);
            const Vec3 at = source.agents[i]->transform().position();
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(&at.x, extents, filter, &ref, nearest);
            a.corridor.reset(ref, nearest);
            a.circuit = source.circuits[i];
            a.stopped = i == 2;
            a.speed = source.agents[i]->speed;
            // Anything from 0.5 up makes the first target() call do a full plan, since the
            // corridor so far is just the polygon the agent stands on.
            a.sincePlan = 1.f;
        }
    }
    Vec3 position(const Agent& a) const {
        const float* p = a.corridor.getPos();
        return {p[0], p[1], p[2]};
    }
    // Searches a path from the corridor's first polygon to the one nearest the target. If none
    // comes back the old corridor stays, but the goal and timer are still updated, so a chaser
    // does not search again on the very next frame unless its goal jumps.
    void plan(Agent& a, const Vec3& target) {
        dtPolyRef endRef = 0;
        float end[3];
        query->findNearestPoly(&target.x, extents, filter, &endRef, end);
        int count = 0;
        query->findPath(a.corridor.getFirstPoly(), endRef, a.corridor.getPos(), end, filter, path.data(),
                        &count, static_cast<int>(path.size()));
        if (count > 0) a.corridor.setCorridor(end, path.data(), count);
        a.planned = target;
        a.sincePlan = 0.f;
    }
    void target(Agent& a, const Vec3& goal) {
        // A small, recent change just slides the corridor's end, which is far cheaper than a
        // search. A new plan comes after half a second or once the goal is over 0.5 m from the
        // planned one. A player at 1.5 m/s covers that in about 21 frames, 0.35 s, so distance
        // normally triggers first.
        if (a.sincePlan < 0.5f && glm::length(goal - a.planned) <= 0.5f)
            a.corridor.moveTargetPosition(&goal.x, query, filter);
        else
            plan(a, goal);
    }
    // Moves one agent for one frame and returns the route length left, which the patrols' arrival
    // test reads in the next frame.
    float walk(Agent& a, float dt, size_t self) {
        int n = a.corridor.findCorners(corners.data(), flags.data(), cornerPolys.data(), 64, query, filter);
        Vec3 at = position(a);
        float remaining = 0.f;
        Vec3 from = at;
        for (int k = 0; k < n; ++k) {
            const Vec3 c(corners[static_cast<size_t>(k * 3)], corners[static_cast<size_t>(k * 3 + 1)],
                         corners[static_cast<size_t>(k * 3 + 2)]);
            remaining += glm::length(c - from);
            from = c;
        }
        // No corners means the agent is already at its goal or has no route; the zero returned
        // then sends a patrol to its next point. A stopped agent leaves here too, with its
        // velocity still zero.
        if (a.stopped || n == 0) return remaining;
        const Vec3 first(corners[0], corners[1], corners[2]);
        // The tiny offset keeps normalize from dividing by zero when the corner lies exactly at
        // the agent.
        const Vec3 desired = glm::normalize(first - at + Vec3(1e-6f)) * a.speed;
        avoidance.reset();
        int near = 0;
        for (size_t j = 0; j < kAgents && near < 6; ++j) {
            if (j == self) continue;
            const Vec3 other = position(agents[j]);
            // At speed 3.5 and radius 0.4 the range is 0.8 + 5.25 = 6.05 m, so a neighbour whose
            // centre is more than 6.45 m away is skipped. The first six in slot order are taken,
            // not the nearest six.
            if (glm::length(other - at) - agents[j].radius > a.radius * 2 + a.speed * 1.5f) continue;
            avoidance.addCircle(&other.x, agents[j].radius, &agents[j].velocity.x, &agents[j].velocity.x);
            ++near;
        }
        Vec3 step = desired * dt;
        if (near > 0) {
            const float range = a.radius * 2 + a.speed * 1.5f;
            const float* c = a.walls.getCenter();
            // Walls are gathered again only after moving a quarter of the range, about 1.5 m at
            // speed 3.5, or when their polygons are no longer valid. A new boundary holds no
            // polygons, so the first call fills it.
            if (std::hypot(c[0] - at.x, c[2] - at.z) > range * 0.25f || !a.walls.isValid(query, filter))
                a.walls.update(a.corridor.getFirstPoly(), &at.x, range, query, filter);
            // A segment is six floats, its start point followed by its end point three floats on.
            for (int s = 0; s < a.walls.getSegmentCount(); ++s)
                avoidance.addSegment(a.walls.getSegment(s), a.walls.getSegment(s) + 3);
            float chosen[3];
            avoidance.sampleVelocityAdaptive(&at.x, a.radius, a.speed, &a.velocity.x, &desired.x, chosen,
                                             &params);
            step = Vec3(chosen[0], 0.f, chosen[2]) * dt;
        }
        // Prevents overshooting the goal: with 0.02 m left, a step of 3.5 / 60 = 0.058 m is cut to
        // 0.02. A zero step never passes the test, so there is no division by zero.
        if (glm::length(step) > remaining) step *= remaining / glm::length(step);
        const Vec3 to = at + step;
        a.corridor.movePosition(&to.x, query, filter);
        // The corridor keeps the move on the mesh and may shorten it, so velocity is taken from
        // the place reached and not from the step asked for.
        a.velocity = (position(a) - at) / dt;
        n = a.corridor.findCorners(corners.data(), flags.data(), cornerPolys.data(), 64, query, filter);
        return remaining - glm::length(step);
    }
    void separate() {
        for (size_t i = 0; i < kAgents; ++i)
            for (size_t j = i + 1; j < kAgents; ++j) {
                Vec3 apart = position(agents[j]) - position(agents[i]);
                apart.y = 0.f;
                const float d = glm::length(apart), overlap = agents[i].radius + agents[j].radius - d;
                // Agents at the same spot have no direction to be pushed in, and dividing by their
                // distance would fail. Otherwise each takes half: at 0.6 m apart with radii of 0.4
                // the overlap is 0.2 and both move 0.1 m.
                if (overlap <= 0.f || d < 1e-4f) continue;
                const Vec3 push = apart / d * (overlap * 0.5f);
                // Both new places are worked out before either agent moves. Later pairs read the
                // positions afresh and so see earlier pushes.
                const Vec3 a = position(agents[i]) - push, b = position(agents[j]) + push;
                agents[i].corridor.movePosition(&a.x, query, filter);
                agents[j].corridor.movePosition(&b.x, query, filter);
            }
    }
    void frame() {
        const float dt = 1.f / 60.f;
        source.arena.movePlayer();
        const Vec3 camera = source.arena.player->transform().position() + Vec3(0, 1.6f, 0);
        for (size_t i = 0; i < kAgents; ++i) {
            Agent& a = agents[i];
            a.sincePlan += dt;
            if (a.circuit.empty()) {
                target(a, camera);
            } else if (a.remaining <= 0.49f) {
                a.next = (a.next + 1) % a.circuit.size();
                // A patrol's point stands still, so it plans fully on arrival and needs no
                // target() calls on the way.
                plan(a, a.circuit[a.next]);
            }
            a.remaining = walk(a, dt, i);
        }
        // Runs after the last agent has walked, so overlaps are measured between final positions
        // of this frame.
        separate();
    }
};

// Warms up for the same sixty frames as BM_ArenaNavigation, so that the ratio compares like with
// like.
void BM_DetourDirect(benchmark::State& state) {
    Direct direct;
    for (int i = 0; i < 60; ++i) direct.frame();
    for (auto _ : state) direct.frame();
}
BENCHMARK(BM_DetourDirect);

}  // namespace

int main(int argc, char** argv) {
    auto& r = bench::runAll(argc, argv);
    r.frameShareAtMost("ghosts: arena frame, six chasers and four patrols", "BM_ArenaFrame", 1.0);
    // With a limit of zero, even one allocation in 10000 frames, a mean of 0.0001, exceeds it.
    r.counterAtMost("ghosts: heap allocations per steady arena frame", "BM_ArenaFrame", "allocs_per_frame",
                    0);
    r.counterAtMost("ghosts: heap allocations per navigation phase", "BM_ArenaNavigation", "allocs_per_frame",
                    0);
    r.ratioAtMost("ghosts: the ten agents' navigation / the same queries on Detour", "BM_ArenaNavigation",
                  "BM_DetourDirect", 1.5);
    const double plans = r.counter("BM_ArenaFrame", "chaser_plans_per_s");
    // A negative value stands for a counter that was not recorded, so nothing is printed then.
    if (plans >= 0) std::printf("ghosts: full path plans per chasing ghost per second: %.2f\n", plans);
    benchmark::Shutdown();
    return 0;
}
