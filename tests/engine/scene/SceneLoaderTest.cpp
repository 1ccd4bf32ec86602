// Scene files: every kind of field loads and reads back, templates build fresh copies,
// and each kind of fault is refused with file, place and reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneCompiler.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "tests/engine/scene/SceneTestTypes.h"

using engine::GameObject;
using engine::LoadError;
using engine::World;
using scenetest::TestMarker;
using scenetest::TestProbe;

namespace {

// The name may carry subfolders, as in "scenes/every-field.json", because it is joined to the path
// below NW_SOURCE_DIR as it stands.
std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(NW_SOURCE_DIR) / "tests/fixtures" / name;
}

// googletest makes a new fixture object for each test, so a test may change the world or the probe
// without touching the next one. The world owns the probe; the raw pointer is good until scene 0
// is loaded again.
class EveryFieldScene : public ::testing::Test {
  protected:
    // A fatal ASSERT here keeps the test body from running, so the tests below use probe without
    // checking it again.
    void SetUp() override {
        LoadError error;
        auto scene = engine::SceneFile::load(fixture("scenes/every-field.json"), "every-field.json", error);
        ASSERT_TRUE(scene) << error.message();
        // The lambda keeps its own copy of scene because it outlives SetUp: it runs at startAt(0)
        // and once more when a test calls loadScene(0). Returning true reports success, so the
        // error text stays unused.
        world.scenes().set(0, "every", [scene](World& w, std::string&) {
            engine::SceneBuilder::buildScene(scene, w);
            return true;
        });
        ASSERT_TRUE(world.startAt(0));
        // findObject passes over inactive objects, so the scene file must keep Probe active. Its
        // TestProbe component may still be disabled, and is.
        probe = world.findObject("Probe")->getComponent<TestProbe>();
        ASSERT_NE(probe, nullptr);
    }
    World world;
    TestProbe* probe = nullptr;
};

TEST_F(EveryFieldScene, ObjectsKeepNameTagTransformHierarchyAndActivity) {
    GameObject* door = world.findObject("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tag(), "CloseOpen");
    EXPECT_EQ(door->transform().position(), engine::Vec3(1, 2, 3));
    // The angle is compared within a thousandth because reading a rotation back as Euler degrees
    // can differ from 90 in the last bits.
    EXPECT_NEAR(door->transform().eulerAngles().y, 90.f, 1e-3);
    EXPECT_EQ(door->transform().localScale(), engine::Vec3(2));
    EXPECT_EQ(world.findObject("Knob"), nullptr) << "inactive objects are not found";
    // The inactive child needs this second lookup, since the plain one has just returned null for
    // the same name.
    GameObject* knob = world.findObjectIncludingInactive("Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->transform().parent(), &door->transform());
    EXPECT_FALSE(knob->activeSelf());
    // The file switches this component off, yet getComponent found it and its fields are filled:
    // being disabled stops neither.
    EXPECT_FALSE(probe->enabled());
    EXPECT_EQ(door->getComponent<TestMarker>()->number, 4);
}

TEST_F(EveryFieldScene, EveryFieldKindReadsBack) {
    EXPECT_EQ(probe->count, -12);
    EXPECT_FLOAT_EQ(probe->level, 0.25f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->text, "Open door");
    EXPECT_EQ(probe->size, engine::Vec2(3, 4));
    EXPECT_EQ(probe->offset, engine::Vec3(5, 6, 7));
    // The extra parentheses keep the macro from splitting the braced list at its commas. The
    // vector comparisons below need them for the same reason.
    EXPECT_EQ(probe->tint, (engine::Color{0.5f, 0.25f, 1.f, 1.f}));
    // A reference resolves to an inactive object as well, so the expected value comes from the
    // lookup that includes those.
    EXPECT_EQ(probe->target.get(), world.findObjectIncludingInactive("Knob"));
    // A typed reference holds the component itself, so it is compared with the door's TestMarker
    // and not with the door.
    EXPECT_EQ(probe->marker.get(), world.findObject("Door")->getComponent<TestMarker>());
    ASSERT_TRUE(probe->clip);
    EXPECT_EQ(probe->clip->name, "scream");
    EXPECT_FLOAT_EQ(probe->clip->length, 2.5f);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    // The size check is fatal because the next lines index into the list. The empty middle entry
    // keeps its slot: three written entries stay three, and the last is still at index 2.
    ASSERT_EQ(probe->points.size(), 3u);
    EXPECT_EQ(probe->points[0].get(), world.findObject("Door"));
    EXPECT_FALSE(probe->points[1]);
    EXPECT_TRUE(probe->points[2]);
    EXPECT_EQ(probe->mood, scenetest::TestMood::Frantic);
    EXPECT_EQ(probe->moods,
              (std::vector<scenetest::TestMood>{scenetest::TestMood::Afraid, scenetest::TestMood::Calm}));
}

// The expected list follows the calls in order. onPing gives "SetCount 3" from an argument fixed
// in the file. fire runs the onClick bindings from first to last: Ping, SetLevel with 1.5,
// SetFlag, then Pointer, which gets no pointer from a bool event and records id 0. Invoking the
// fourth binding alone with a touch of id 3 adds "Pointer 3". The six decimals in "1.500000" come
// from std::to_string.
TEST_F(EveryFieldScene, BindingsCallTheirOperationsWithFixedOrEventArguments) {
    probe->onPing.invoke();
    engine::fire(probe->onClick, engine::OpArg::ofBool(true));
    engine::PointerEvent touch;
    touch.pointerId = 3;
    probe->onClick[3].invoke(engine::OpArg::ofPointer(touch));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"SetCount 3", "Ping", "SetLevel 1.500000",
                                                      "SetFlag true", "Pointer 0", "Pointer 3"}));
}

// Two copies are needed to tell a reference remapped to its own copy from one that points at some
// shared object. A reference that leaves the template, such as marker, leads to the one live door
// of the scene.
TEST_F(EveryFieldScene, TemplateBuildsFreshCopiesThatReferToThemselvesAndToTheScene) {
    ASSERT_TRUE(probe->prefab);
    GameObject* a = world.instantiate(*probe->prefab, engine::Vec3(0, 5, 0), engine::identityRotation());
    GameObject* b = world.instantiate(*probe->prefab, engine::Vec3(0, 9, 0), engine::identityRotation());
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->tag(), "Rock");
    auto* pa = a->getComponent<TestProbe>();
    auto* pb = b->getComponent<TestProbe>();
    // Inside the template, target names the template's own root, so each copy must point at
    // itself: a at a, and b at b.
    EXPECT_EQ(pa->target.get(), a);
    EXPECT_EQ(pb->target.get(), b);
    EXPECT_EQ(pa->marker.get(), world.findObject("Door")->getComponent<TestMarker>());
    EXPECT_EQ(pa->count, 7);
    ASSERT_TRUE(pa->clip && pb->clip);
    // The clips are compared as pointers: equal contents are expected, a shared object is not. A
    // change to one copy's clip therefore leaves the other's alone.
    EXPECT_NE(pa->clip, pb->clip) << "an asset written in place is made afresh for each copy";
    EXPECT_EQ(pa->clip->name, "thud");
}

TEST_F(EveryFieldScene, TemplateKeptAfterItsSceneIsGoneBuildsWithoutTheSceneReferences) {
    // This shared pointer keeps the template alive; the probe that held it goes away with the old
    // scene.
    std::shared_ptr<engine::ObjectTemplate> kept = probe->prefab;
    world.loadScene(0);
    // The scene change is looked at after a step. From here on probe belongs to the old scene and
    // must not be used.
    world.step();
    GameObject* rock = world.instantiate(*kept, engine::Vec3(0), engine::identityRotation());
    ASSERT_NE(rock, nullptr);
    // Loading scene 0 again has made a new door of the same name, yet the reference stays empty: a
    // kept template is not tied anew to a similar object in the next scene.
    EXPECT_FALSE(rock->getComponent<TestProbe>()->marker) << "the old scene's door is gone";
}

// ---------------------------------------------------------------- faults

struct FaultCase {
    // Also becomes the last part of the test's name, so it must be unique and use letters, digits
    // or underscores, as googletest requires.
    const char* label;
    const char* json;
    // A path of keys and indices into the document, such as /objects/0/position, with "/" for the
    // root. Text that does not parse has no such path, so there it is a line and a column.
    const char* place;
    const char* reason;  // the start of the reason
};

// googletest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as FaultCase.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.label;
}

class SceneFault : public ::testing::TestWithParam<FaultCase> {};

// Where the prefab includes of the fault cases are found.
const std::filesystem::path kPrefabs = std::filesystem::path(NW_SOURCE_DIR) / "tests/fixtures/prefabs";

// The place is compared whole but the reason by its beginning, so a case need not repeat the
// details that follow, such as the parser's own wording. The last check ties the three parts to
// the one message that users of LoadError print.
TEST_P(SceneFault, IsRefusedWithFilePlaceAndReason) {
    const FaultCase& c = GetParam();
    LoadError error;
    // A refused text yields null and fills error. The prefab folder is passed for each case,
    // though it matters just to those that include a prefab.
    EXPECT_EQ(engine::SceneCompiler::compile(c.json, "bad.json", error, kPrefabs), nullptr);
    EXPECT_EQ(error.file, "bad.json");
    EXPECT_EQ(error.place, c.place);
    // rfind with position 0 can match nowhere but at the start, so a result of 0 means "begins
    // with"; a reason found further in gives npos and fails.
    EXPECT_EQ(error.reason.rfind(c.reason, 0), 0u) << error.message();
    EXPECT_EQ(error.message(), "bad.json: " + error.place + ": " + error.reason);
}

const FaultCase kFaults[] = {
    {"MalformedJson", "{\n  \"objects\": [\n    {\"name\": \"a\",,}\n  ]\n}", "line 3, column 18",
     "malformed JSON"},
    {"TruncatedJson", "{\"objects\": [", "line 1, column 14", "malformed JSON"},
    {"NotAnObject", "[1, 2]", "/", "expected an object"},
    {"UnknownClass", R"({"objects": [{"components": [{"class": "Nope"}]}]})", "/objects/0/components/0/class",
     "unknown class \"Nope\""},
    {"UnknownField", R"({"objects": [{"components": [{"class": "TestMarker", "fields": {"numbr": 1}}]}]})",
     "/objects/0/components/0/fields/numbr", "class TestMarker has no field \"numbr\""},
    {"UnknownKey", R"({"objects": [{"positon": [0, 0, 0]}]})", "/objects/0/positon",
     "unknown key \"positon\""},
    {"UnknownOperation",
     R"({"objects": [{"components": [{"id": "p", "class": "TestProbe", "fields":
        {"onPing": {"target": "p", "operation": "Pong"}}}]}]})",
     "/objects/0/components/0/fields/onPing/operation", "class TestProbe has no operation \"Pong\""},
    {"WrongTypeInt", R"({"objects": [{"components": [{"class": "TestMarker", "fields": {"number": 1.5}}]}]})",
     "/objects/0/components/0/fields/number", "wrong type: expected an int, got the number 1.5"},
    {"WrongTypeVector", R"({"objects": [{"position": [1, 2]}]})", "/objects/0/position", "wrong type"},
    {"WrongTypeNested",
     R"({"objects": [{"components": [{"class": "TestProbe", "fields": {"numbers": [1, "x"]}}]}]})",
     "/objects/0/components/0/fields/numbers/1", "wrong type: expected an int"},
    {"ChoiceNotNamed",
     R"({"objects": [{"components": [{"class": "TestProbe", "fields": {"mood": "Calm"}}]}]})",
     "/objects/0/components/0/fields/mood",
     "value out of range: \"Calm\" is not one of \"calm\" \"afraid\" \"frantic\""},
    {"ChoiceByNumber", R"({"objects": [{"components": [{"class": "TestProbe", "fields": {"mood": 1}}]}]})",
     "/objects/0/components/0/fields/mood", "wrong type: expected one of \"calm\""},
    {"IntOutOfRange",
     R"({"objects": [{"components": [{"class": "TestMarker", "fields": {"number": 3000000000}}]}]})",
     "/objects/0/components/0/fields/number", "value out of range"},
    {"ReferenceToNothing",
     R"({"objects": [{"components": [{"class": "TestProbe", "fields": {"target": "ghost"}}]}]})",
     "/objects/0/components/0/fields/target", "reference to nothing: no id \"ghost\""},
    {"ReferenceIntoTemplate",
     R"({"templates": [{"id": "t", "object": {"id": "inner"}}],
         "objects": [{"components": [{"class": "TestProbe", "fields": {"target": "inner"}}]}]})",
     "/objects/0/components/0/fields/target", "reference to nothing"},
    {"ComponentOfWrongClass",
     R"({"objects": [{"id": "o", "components": [{"class": "TestProbe", "fields": {"marker": "o"}}]}]})",
     "/objects/0/components/0/fields/marker", "wrong type: object \"o\" has no component of type TestMarker"},
    {"AssetOfWrongClass",
     R"({"assets": [{"id": "c", "class": "TestClip"}],
         "objects": [{"components": [{"class": "TestProbe", "fields": {"prefab": "c"}}]}]})",
     "/objects/0/components/0/fields/prefab", "wrong type"},
    {"DuplicateId", R"({"objects": [{"id": "a"}, {"id": "b", "children": [{"id": "a"}]}]})",
     "/objects/1/children/0/id", "duplicate id \"a\" (first used at /objects/0)"},
    {"ArgumentMissing",
     R"({"objects": [{"components": [{"id": "p", "class": "TestProbe", "fields":
        {"onPing": {"target": "p", "operation": "SetCount"}}}]}]})",
     "/objects/0/components/0/fields/onPing/argument", "argument of the wrong kind: SetCount takes an int"},
    {"ArgumentFloatForInt",
     R"({"objects": [{"components": [{"id": "p", "class": "TestProbe", "fields":
        {"onPing": {"target": "p", "operation": "SetCount", "argument": 2.5}}}]}]})",
     "/objects/0/components/0/fields/onPing/argument", "argument of the wrong kind"},
    {"ArgumentForNone",
     R"({"objects": [{"components": [{"id": "p", "class": "TestProbe", "fields":
        {"onClick": [{"target": "p", "operation": "Ping", "argument": 1}]}}]}]})",
     "/objects/0/components/0/fields/onClick/0/argument",
     "argument of the wrong kind: Ping takes no argument"},
    {"PrefabMissing", R"({"objects": [{"prefab": "nothing", "id": "n"}]})", "/objects/0/prefab",
     "prefab nothing not found"},
    {"PrefabPathInName", R"({"objects": [{"prefab": "../scenes/x", "id": "n"}]})", "/objects/0/prefab",
     "a prefab name is made of letters"},
    {"PrefabWithoutId", R"({"objects": [{"prefab": "lamp"}]})", "/objects/0/id",
     "a prefab include needs a text id"},
    {"PrefabUnknownKey", R"({"objects": [{"prefab": "lamp", "id": "l", "components": []}]})",
     "/objects/0/components", "unknown key \"components\" in a prefab include"},
    {"PrefabCycle", R"({"objects": [{"prefab": "loop-a", "id": "l"}]})",
     "/objects/0/children/0/children/0/prefab", "prefab loop-a includes itself"},
    {"PrefabOverrideOfNothing",
     R"({"objects": [{"prefab": "lamp", "id": "l", "fields": {"nope": {"count": 1}}}]})",
     "/objects/0/fields/nope", "reference to nothing: prefab lamp has no component \"nope\""},
    {"PrefabFileNotAnObject", R"({"objects": [{"prefab": "not-an-object", "id": "b"}]})", "/objects/0/prefab",
     "prefab not-an-object must hold exactly one key"},
    {"PrefabMarkWrittenByHand", R"({"objects": [{"id": "o", "$prefab": {"name": "x"}}]})",
     "/objects/0/$prefab", "unknown key"},
    {"PrefabDuplicateIdWithACopy", R"({"objects": [{"prefab": "lamp", "id": "l"}, {"id": "l/bulb"}]})",
     "/objects/1/id", "duplicate id \"l/bulb\""},
};

// The label replaces the running number in the test name, so a failing or filtered case is known
// by its fault.
INSTANTIATE_TEST_SUITE_P(Kinds, SceneFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

// The first text sits exactly on the limit and must load. The second is far past it, deep enough
// that a reader recursing without a limit would be in trouble, and must end in an ordinary error.
TEST(SceneDepth, TreesDeeperThanTheLimitAreRefusedAndTheLimitItselfLoads) {
    // Wraps one empty object in depth parents. nested(1) gives {"objects": [{"children": [{}]}]},
    // so the limit counts steps below the root object: nested(64) is a chain of 65 objects.
    auto nested = [](int depth) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < depth; ++i) text += R"({"children": [)";
        text += "{}";
        for (int i = 0; i < depth; ++i) text += "]}";
        return text + "]}";
    };
    LoadError error;
    EXPECT_NE(engine::SceneCompiler::compile(nested(64), "deep.json", error), nullptr) << error.message();
    EXPECT_EQ(engine::SceneCompiler::compile(nested(5000), "deep.json", error), nullptr);
    EXPECT_EQ(error.reason, "objects are nested more than 64 deep");
}

// ---------------------------------------------------------------- the index

class SceneIndexTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.valid()); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it. Writing a name again replaces the old content, which the loop over bad
    // indexes relies on.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Must stay declared before dir, because members are initialised in order of declaration and
    // dir is read from this one.
    engine::TemporaryFolder folder{"nw-scene-index"};
    const std::filesystem::path dir = folder.path();
};

// Scene 0 is loaded first so that the world has something to lose: after the refused scene 1 even
// its Lamp is gone. In bad.json the first object is valid and the second is not, which would show
// up as a leftover Lamp if building began before the whole file was checked.
TEST_F(SceneIndexTest, FaultyOrMissingSceneBuildsNothingAndReportsOnce) {
    write("index.json", R"({"scenes": [{"index": 0, "file": "good.json"}, {"index": 1, "file": "bad.json"},
                                       {"index": 2, "file": "missing.json"}]})");
    write("good.json", R"({"objects": [{"name": "Lamp"}]})");
    write("bad.json", R"({"objects": [{"name": "Lamp"}, {"name": 3}]})");
    engine::SceneIndex index;
    LoadError error;
    // The index itself loads although one listed file is faulty and another absent. Those faults
    // come up when the scenes are asked for.
    ASSERT_TRUE(index.load(dir / "index.json", error)) << error.message();
    // Declared before the world, whose fault callback holds a reference to it, so that it is
    // destroyed after the world.
    std::vector<std::string> faults;
    auto world = engine::WorldFactory::create(nullptr, index,
                                              [&](const LoadError& e) { faults.push_back(e.message()); });
    ASSERT_TRUE(world->startAt(0));
    EXPECT_NE(world->findObject("Lamp"), nullptr);
    world->loadScene(1);
    world->step();
    EXPECT_TRUE(world->objects().empty()) << "a refused file builds nothing, not even its good part";
    world->loadScene(2);
    world->step();
    // One report for each failed load, in the order of the loads; the sound scene added none.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], (dir / "bad.json").string() +
                             ": /objects/1/name: wrong type: expected a text, got the integer 3");
    EXPECT_NE(faults[1].find("missing.json: cannot open"), std::string::npos) << faults[1];
    // Counts one fault, not two: bad.json exists and is faulty, while a listed file that is absent
    // is passed over here.
    ASSERT_EQ(index.checkExisting().size(), 1u);
}

// Each pair holds an index text and the place to be blamed. For an index listed twice that is the
// second entry, /scenes/1/index, as the first was still acceptable when read.
TEST_F(SceneIndexTest, RefusesEntriesOutsideItsFolderOrRangeOrListedTwice) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"scenes": [{"index": 0, "file": "../escape.json"}]})", "/scenes/0/file"},
        {R"({"scenes": [{"index": 0, "file": "/etc/passwd"}]})", "/scenes/0/file"},
        {R"({"scenes": [{"index": 13, "file": "a.json"}]})", "/scenes/0/index"},
        {R"({"scenes": [{"index": 1, "file": "a.json"}, {"index": 1, "file": "b.json"}]})",
         "/scenes/1/index"},
        {R"({"scenes": {"0": "a.json"}})", "/scenes"},
    };
    for (const auto& [text, place] : cases) {
        write("index.json", text);
        // A new index and a new error in each round, so a place left from the round before cannot
        // make this one pass.
        engine::SceneIndex index;
        LoadError error;
        EXPECT_FALSE(index.load(dir / "index.json", error)) << text;
        EXPECT_EQ(error.place, place) << text;
    }
}

TEST(ShippedScenes, EverySceneFileThatExistsLoads) {
    engine::SceneIndex index;
    LoadError error;
    ASSERT_TRUE(index.load(std::filesystem::path(NW_SOURCE_DIR) / "content/scenes/index.json", error))
        << error.message();
    // Adds a failure for each faulty file without stopping, so one run names them all. A scene
    // that is listed but has no file yet does not fail the test.
    for (const LoadError& fault : index.checkExisting()) ADD_FAILURE() << fault.message();
}

}  // namespace
