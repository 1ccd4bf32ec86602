// The shipped scenes form one connected game: every scene door leads to a scene that exists,
// every scene the game can load is listed and builds, and every object a story script presses
// or looks at exists in the scene the script is in at that point.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "game/flow/Scenetransition.h"
#include "game/interaction/DoorOpen.h"
#include "game/interaction/Opensystem.h"

namespace {

namespace fs = std::filesystem;

// The scene each destination code of a scene door loads (6 stays in the scene).
const std::map<int, int> kSceneOfDestination = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {7, 2}};

// Every scene index some code loads: the intro, menu routing, video ends, doors and deaths.
const int kLoadedByCode[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};

// A drawn shape may dip this far into the floor (the mesh lies a little above it anyway).
constexpr float kFloorTolerance = 0.05f;

// Half the height of a drawn shape in its object's space (a plane is flat).
float halfHeight(const engine::Renderer& r) {
    return r.shape == engine::Shape::Plane ? 0.f : r.size.y * 0.5f;
}

// How far the lowest drawn shape of an object and its children lies below the object's origin
// (negative when everything is drawn above it; 0 when nothing is drawn).
float drawnDepthBelowOrigin(const engine::GameObject& object) {
    const float origin = object.transform().position().y;
    float deepest = 0.f;
    bool drawn = false;
    std::vector<const engine::Transform*> open{&object.transform()};
    while (!open.empty()) {
        const engine::Transform* t = open.back();
        open.pop_back();
        for (const engine::Transform* child : t->children()) open.push_back(child);
        const auto* r = t->gameObject().getComponent<engine::Renderer>();
        if (!r) continue;
        const float bottom = t->transformPoint(r->center).y - halfHeight(*r) * t->lossyScale().y;
        deepest = drawn ? std::max(deepest, origin - bottom) : origin - bottom;
        drawn = true;
    }
    return deepest;
}

struct BuiltScene {
    std::set<std::string> names;
    std::vector<std::pair<std::string, int>> doors;    // object name, destination code
    bool hasAgents = false;                            // a ghost walks the navigation mesh
    std::vector<std::string> doorsGhostsWalkThrough;   // opening doors without an obstacle
    std::vector<std::string> agentsDrawnIntoTheFloor;  // walking, their shapes sink into the mesh
};

class SceneGraphTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::LoadError error;
        ASSERT_TRUE(index_.load(fs::path(NW_SOURCE_DIR) / "content/scenes/index.json", error))
            << error.message();
        for (int i = 0; i < 13; ++i) {
            if (!index_.entry(i)) continue;
            auto prefs = engine::Prefs::inMemory();
            std::string fault;
            auto world = engine::WorldFactory::create(
                prefs.get(), index_, [&](const engine::LoadError& e) { fault = e.message(); });
            if (!world->startAt(i) || !fault.empty()) {
                faults_[i] = fault.empty() ? "does not build" : fault;
                continue;
            }
            BuiltScene& built = scenes_[i];
            for (const engine::GameObject* o : world->objects()) {
                built.names.insert(o->name());
                if (const auto* door = o->getComponent<game::Scenetransition>())
                    built.doors.emplace_back(o->name(), door->values);
                if (const auto* agent = o->getComponent<engine::NavMeshAgent>()) {
                    built.hasAgents = true;
                    // A walking agent holds its origin baseOffset above the mesh.
                    if (drawnDepthBelowOrigin(*o) > agent->baseOffset + kFloorTolerance)
                        built.agentsDrawnIntoTheFloor.push_back(o->name());
                }
                const bool opens = o->getComponent<game::DoorOpen>() || o->getComponent<game::Opensystem>();
                if (opens && !o->getComponent<engine::NavMeshObstacle>())
                    built.doorsGhostsWalkThrough.push_back(o->name());
            }
        }
    }
    static void TearDownTestSuite() { scenes_.clear(); }

    static bool builds(int scene) { return scenes_.count(scene) != 0; }

    static inline engine::SceneIndex index_;
    static inline std::map<int, BuiltScene> scenes_;
    static inline std::map<int, std::string> faults_;
};

TEST_F(SceneGraphTest, EverySceneTheGameCanLoadIsListedAndBuilds) {
    for (int scene : kLoadedByCode) {
        SCOPED_TRACE(scene);
        EXPECT_NE(index_.entry(scene), nullptr) << "no index entry";
        EXPECT_TRUE(builds(scene)) << faults_[scene];
    }
    EXPECT_TRUE(builds(9)) << "the index lists scene 9; its file must build too: " << faults_[9];
}

TEST_F(SceneGraphTest, EverySceneDoorLeadsToASceneThatBuilds) {
    for (const auto& [scene, built] : scenes_) {
        for (const auto& [name, destination] : built.doors) {
            SCOPED_TRACE("scene " + std::to_string(scene) + ", door " + name);
            const auto target = kSceneOfDestination.find(destination);
            ASSERT_NE(target, kSceneOfDestination.end()) << "destination " << destination << " leads nowhere";
            EXPECT_TRUE(builds(target->second)) << "scene " << target->second;
        }
    }
}

TEST_F(SceneGraphTest, EveryDestinationHasADoorSomewhere) {
    std::set<int> used;
    for (const auto& [scene, built] : scenes_)
        for (const auto& door : built.doors) used.insert(door.second);
    for (const auto& [destination, scene] : kSceneOfDestination)
        EXPECT_TRUE(used.count(destination))
            << "no door with destination " << destination << " (scene " << scene << ")";
}

// Where ghosts walk, a shut door stops them: every door that opens carries a NavMeshObstacle.
TEST_F(SceneGraphTest, EveryOpeningDoorWhereGhostsWalkStopsThemWhileShut) {
    for (const auto& [scene, built] : scenes_) {
        if (!built.hasAgents) continue;
        for (const std::string& name : built.doorsGhostsWalkThrough)
            ADD_FAILURE() << "scene " << scene << ": door " << name << " has no NavMeshObstacle";
    }
}

// A ghost that walks the navigation mesh stands on the floor: its origin is held baseOffset above
// the mesh, so its drawn shapes must not reach further below the origin than that.
TEST_F(SceneGraphTest, EveryWalkingGhostIsDrawnOnTheFloorNotInIt) {
    for (const auto& [scene, built] : scenes_)
        for (const std::string& name : built.agentsDrawnIntoTheFloor)
            ADD_FAILURE() << "scene " << scene << ": " << name
                          << " sinks into the floor when it walks (raise its NavMeshAgent's baseOffset)";
}

// Follows each story through its `expect scene` and `restart` lines: a `press` or `look` names an
// object of the scene the story last said it was in (scene 0 at the start and after a restart).
TEST_F(SceneGraphTest, EveryNameTheStoriesUseExistsInTheirScene) {
    int checked = 0;
    for (const auto& file : fs::directory_iterator(fs::path(NW_SOURCE_DIR) / "tests/stories")) {
        if (file.path().extension() != ".txt") continue;
        std::ifstream in(file.path());
        std::string line;
        int scene = 0;
        for (int number = 1; std::getline(in, line); ++number) {
            std::istringstream words(line);
            std::string command, argument;
            words >> command >> argument;
            if (command == "expect" && argument == "scene") words >> scene;
            if (command == "restart") scene = argument.empty() ? 0 : std::stoi(argument);
            if (command != "press" && command != "look") continue;
            SCOPED_TRACE(file.path().filename().string() + ": line " + std::to_string(number));
            ASSERT_TRUE(builds(scene)) << "scene " << scene;
            EXPECT_TRUE(scenes_[scene].names.count(argument)) << argument << " is not in scene " << scene;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
