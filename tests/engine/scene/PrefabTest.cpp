// Prefab includes: each include builds its own copy of the prefab's tree, whose references
// stay inside that copy; the scene refers into a copy by "include-id/inner-id". The faults of
// includes are in the scene fault table.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneCompiler.h"
#include "tests/engine/scene/SceneTestTypes.h"

using engine::GameObject;
using engine::LoadError;
using engine::World;
using scenetest::TestMarker;
using scenetest::TestProbe;

namespace {

const std::filesystem::path kPrefabs = std::filesystem::path(NW_SOURCE_DIR) / "tests/fixtures/prefabs";

// Starts the world in a scene built from a compiled description.
bool startIn(World& world, std::shared_ptr<const engine::SceneDescription> scene) {
    world.scenes().set(0, "scene", [scene](World& w, std::string&) {
        engine::SceneBuilder::buildScene(scene, w);
        return true;
    });
    return world.startAt(0);
}

// Two lamps and a room (which holds a third lamp), a scene probe that points into them.
constexpr const char* kScene = R"({"objects": [
  {"id": "Door", "name": "Door", "components": [{"class": "TestMarker", "fields": {"number": 1}}]},
  {"prefab": "lamp", "id": "hall", "name": "HallLamp", "position": [5, 0, 0],
   "fields": {"probe": {"count": 3}},
   "children": [{"id": "shade", "name": "Shade"}]},
  {"prefab": "lamp", "id": "stairs", "name": "StairsLamp", "active": false},
  {"prefab": "room", "id": "attic"},
  {"id": "scene", "name": "SceneProbe", "components": [{"class": "TestProbe",
     "fields": {"target": "hall/bulb", "marker": "attic/ceiling/glow",
                "onPing": {"target": "stairs/probe", "operation": "Ping"}}}]}
]})";

class PrefabScene : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadError error;
        auto scene = engine::SceneCompiler::compile(kScene, "prefabs.json", error, kPrefabs);
        ASSERT_TRUE(scene) << error.message();
        ASSERT_TRUE(startIn(world, scene));
    }
    TestProbe* probeOn(const char* name) {
        GameObject* o = world.findObjectIncludingInactive(name);
        return o ? o->getComponent<TestProbe>() : nullptr;
    }
    World world;
};

TEST_F(PrefabScene, EachIncludeIsItsOwnCopyWithTheIncludesOverrides) {
    GameObject* hall = world.findObject("HallLamp");
    GameObject* stairs = world.findObjectIncludingInactive("StairsLamp");
    ASSERT_TRUE(hall && stairs);
    EXPECT_EQ(hall->tag(), "Switch") << "what the include leaves alone comes from the prefab";
    EXPECT_EQ(hall->transform().position(), engine::Vec3(5, 0, 0));
    EXPECT_FALSE(stairs->activeSelf());
    EXPECT_EQ(stairs->transform().position(), engine::Vec3(0, 2, 0));
    EXPECT_EQ(probeOn("HallLamp")->count, 3) << "a field overridden at the include";
    EXPECT_EQ(probeOn("StairsLamp")->count, 1);
    // The include's own children are added beside the prefab's.
    ASSERT_EQ(hall->transform().children().size(), 2u);
    EXPECT_EQ(hall->transform().children()[1]->gameObject().name(), "Shade");
}

TEST_F(PrefabScene, ReferencesInsideACopyStayInThatCopyAndReachTheScene) {
    for (const char* name : {"HallLamp", "StairsLamp"}) {
        SCOPED_TRACE(name);
        TestProbe* p = probeOn(name);
        ASSERT_NE(p, nullptr);
        GameObject* lamp = &p->gameObject();
        EXPECT_EQ(p->target.get(), &lamp->transform().children()[0]->gameObject()) << "its own bulb";
        EXPECT_EQ(p->marker.get(), world.findObject("Door")->getComponent<TestMarker>())
            << "the scene's door";
        ASSERT_EQ(p->points.size(), 2u);
        EXPECT_EQ(p->points[0].get(), lamp) << "the prefab's root id names the copy's root";
        p->onPing.invoke();
        EXPECT_EQ(p->calls.back(), "SetCount 4");
    }
}

TEST_F(PrefabScene, NestedPrefabsResolveInnermostFirstAndTheSceneReachesInside) {
    TestProbe* room = probeOn("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->target.get(), world.findObject("CeilingLamp"));
    ASSERT_TRUE(room->marker);
    EXPECT_EQ(room->marker->number, 9) << "the room's own glow, not the lamp's";
    TestProbe* ceiling = probeOn("CeilingLamp");
    EXPECT_EQ(ceiling->target->name(), "Bulb");
    EXPECT_EQ(&ceiling->target->transform().parent()->gameObject(), world.findObject("CeilingLamp"));

    TestProbe* scene = probeOn("SceneProbe");
    EXPECT_EQ(scene->target.get(), &world.findObject("HallLamp")->transform().children()[0]->gameObject());
    ASSERT_TRUE(scene->marker);
    EXPECT_EQ(scene->marker->number, 0) << "the lamp's glow inside the attic's room";
    scene->onPing.invoke();
    EXPECT_EQ(probeOn("StairsLamp")->calls.back(), "Ping");
}

TEST(PrefabFaultInside, NamesThePrefab) {
    LoadError error;
    EXPECT_EQ(engine::SceneCompiler::compile(R"({"objects": [{"prefab": "broken", "id": "b"}]})", "bad.json",
                                             error, kPrefabs),
              nullptr);
    EXPECT_EQ(error.place, "/objects/0/components/0/fields/count");
    EXPECT_NE(error.reason.find("(in prefab broken)"), std::string::npos) << error.reason;
}

TEST(PrefabWithoutFolder, AnIncludeIsAFault) {
    LoadError error;
    EXPECT_EQ(
        engine::SceneCompiler::compile(R"({"objects": [{"prefab": "lamp", "id": "l"}]})", "x.json", error),
        nullptr);
    EXPECT_NE(error.reason.find("no prefab folder"), std::string::npos) << error.reason;
}

}  // namespace

// Objects written at an include are the scene's own: their references are the scene's, even
// where the prefab has an inner id of the same name, and their faults name no prefab.
TEST(PrefabIncludeChildren, SeeTheSceneNotTheCopy) {
    constexpr const char* scene = R"({"objects": [
      {"id": "Door", "components": [{"class": "TestMarker", "fields": {"number": 1}}]},
      {"id": "bulb", "name": "SceneBulb", "components": [{"class": "TestMarker", "fields": {"number": 7}}]},
      {"prefab": "lamp", "id": "hall", "children": [
        {"id": "switch", "name": "Switch",
         "components": [{"class": "TestProbe", "fields": {"target": "bulb", "marker": "bulb"}}]},
        {"prefab": "lamp", "id": "spare", "children": [
          {"name": "Deep", "components": [{"class": "TestProbe", "fields": {"target": "bulb"}}]}]}]}
    ]})";
    LoadError error;
    auto description = engine::SceneCompiler::compile(scene, "children.json", error, kPrefabs);
    ASSERT_TRUE(description) << error.message();
    World world;
    ASSERT_TRUE(startIn(world, description));
    GameObject* sceneBulb = world.findObject("SceneBulb");
    for (const char* name : {"Switch", "Deep"}) {
        SCOPED_TRACE(name);
        TestProbe* probe = world.findObject(name)->getComponent<TestProbe>();
        EXPECT_EQ(probe->target.get(), sceneBulb);
    }
    EXPECT_EQ(world.findObject("Switch")->getComponent<TestProbe>()->marker->number, 7);

    const std::string faulty = R"({"objects": [{"id": "Door", "components": [{"class": "TestMarker"}]},
      {"prefab": "lamp", "id": "hall", "children": [
        {"components": [{"class": "TestProbe", "fields": {"count": "many"}}]}]}]})";
    EXPECT_EQ(engine::SceneCompiler::compile(faulty, "faulty.json", error, kPrefabs), nullptr);
    EXPECT_EQ(error.place, "/objects/1/children/1/components/0/fields/count");
    EXPECT_EQ(error.reason.find("in prefab"), std::string::npos) << error.reason;
}

// Nesting that could exhaust the stack or the memory is refused with a message: trees deeper
// than objects may nest (in the scene, under an include, inside a prefab file), and includes
// that multiply (each prefab including the next ten times, seven deep: ten million copies).
class PrefabLimits : public ::testing::Test {
  protected:
    static std::string deepChildren(int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += R"({"name": "n", "children": [)";
            close += "]}";
        }
        return open + R"({"name": "leaf"})" + close;
    }
    void writePrefab(const std::string& name, const std::string& object) {
        std::ofstream(folder.file(name + ".json")) << R"({"object": )" << object << "}";
    }
    std::string refusal(const std::string& scene) {
        LoadError error;
        EXPECT_EQ(engine::SceneCompiler::compile(scene, "limits.json", error, folder.path()), nullptr);
        return error.reason;
    }
    engine::TemporaryFolder folder{"nw-prefab-limits"};
};

TEST_F(PrefabLimits, DeepTreesAreRefusedWherever) {
    constexpr int kDeep = 100000;
    writePrefab("deep", deepChildren(kDeep));
    writePrefab("plain", R"({"name": "plain"})");
    for (const std::string& scene :
         {R"({"objects": [)" + deepChildren(kDeep) + "]}",
          R"({"objects": [{"prefab": "plain", "id": "p", "children": [)" + deepChildren(kDeep) + "]}]}",
          std::string(R"({"objects": [{"prefab": "deep", "id": "d"}]})")}) {
        EXPECT_NE(refusal(scene).find("nested more than 64 deep"), std::string::npos);
    }
}

TEST_F(PrefabLimits, IncludesThatMultiplyAreRefused) {
    for (int level = 0; level < 7; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"prefab": "fan)" + std::to_string(level + 1) +
                        R"(", "id": "c)" + std::to_string(i) + "\"}";
        writePrefab("fan" + std::to_string(level), R"({"name": "fan", "children": [)" + children + "]}");
    }
    writePrefab("fan7", R"({"name": "leaf"})");
    EXPECT_NE(refusal(R"({"objects": [{"prefab": "fan0", "id": "f"}]})").find("objects"), std::string::npos);
}

// A prefab read before is read afresh once its file changes, by its time or by its size: a scene
// always gets what the file holds now, whether the tree came from the file or was kept.
TEST_F(PrefabLimits, AChangedPrefabFileIsReadAfresh) {
    const std::string scene = R"({"objects": [{"prefab": "crate", "id": "c"}]})";
    const std::filesystem::path file = folder.path() / "crate.json";
    auto crate = [&](int number) {
        writePrefab("crate",
                    R"({"name": "Box", "components": [{"class": "TestMarker", "fields": {"number": )" +
                        std::to_string(number) + "}}]}");
    };
    auto numberNow = [&] {
        LoadError error;
        auto description = engine::SceneCompiler::compile(scene, "crate.json", error, folder.path());
        EXPECT_TRUE(description) << error.message();
        World world;
        EXPECT_TRUE(startIn(world, description));
        GameObject* box = world.findObject("Box");
        TestMarker* marker = box ? box->getComponent<TestMarker>() : nullptr;
        return marker ? marker->number : -1;
    };
    crate(1);
    for (int read = 0; read < 3; ++read) EXPECT_EQ(numberNow(), 1) << read;  // kept from the second read
    crate(2);  // the same size: told by its time
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_EQ(numberNow(), 2);
    EXPECT_EQ(numberNow(), 2);
    const auto time = std::filesystem::last_write_time(file);
    crate(30);  // another size at the same time
    std::filesystem::last_write_time(file, time);
    EXPECT_EQ(numberNow(), 30);
}
