// The baked navigation layers: the shipped files are exactly what a fresh bake of the shipped
// scenes writes (a scene edited without baking again fails here), and the game reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/NavBake.h"
#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/nav/NavLayerCache.h"
#include "engine/nav/Navigation.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"

namespace {

namespace fs = std::filesystem;

// Built from the source directory fixed at compile time, so the tests find the shipped content
// whatever folder they are run from.
const fs::path kContent = fs::path(NW_SOURCE_DIR) / "content";

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so comparing it with expected text fails instead of throwing.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller's next line reads it. Opening follows a symbolic link and replaces what its
// target held.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// One file can serve several scenes, so the search goes through each file's scene list. The result
// points into the caller's vector and is good only while that vector lives unchanged; it is null
// when no file names the scene.
const app::NavBake::File* fileOfScene(const std::vector<app::NavBake::File>& files, int scene) {
    for (const app::NavBake::File& f : files)
        for (const int s : f.scenes)
            if (s == scene) return &f;
    return nullptr;
}

TEST(NavBake, TheShippedLayerFilesAreThoseAFreshBakeWrites) {
    std::vector<app::NavBake::File> files;
    std::string error;
    ASSERT_TRUE(app::NavBake::bake((kContent / "scenes/index.json").string(), files, error)) << error;
    // Without this check a bake that produced nothing would agree with an empty folder, and the
    // comparison below would pass without comparing a layer.
    ASSERT_NE(fileOfScene(files, 4), nullptr) << "the hospital has a walkable surface";
    const std::vector<std::string> lines = app::NavBake::differences(kContent / "navigation", files);
    EXPECT_TRUE(lines.empty())
        << joined(lines)
        << "the scenes' walkable geometry changed: run ./nightward bake-nav (or, with the debug build, "
           "NIGHTWARD_BIN=build/debug/app/nightward-headless ./nightward bake-nav) and commit "
           "content/navigation";
}

// Each shipped scene with a walkable surface builds its mesh from its file: nothing refused.
TEST(NavBake, EveryShippedSceneTakesItsLayersFromItsFile) {
    engine::SceneIndex index;
    engine::LoadError fault;
    ASSERT_TRUE(index.load(kContent / "scenes/index.json", fault)) << fault.message();
    // The game must look in the very folder that the first test compares with a fresh bake;
    // otherwise the two tests would speak of different files.
    ASSERT_EQ(engine::WorldFactory::layerFolder(index), kContent / "navigation");
    for (int scene : {4, 5, 6, 7, 8, 12}) {
        // The cache outlives a World. Emptied here, it cannot hand this scene layers kept from an
        // earlier one, so the file itself has to be read. The log is emptied too, so that its
        // lines belong to this scene alone.
        engine::NavLayerCache::clear();
        engine::Log::clear();
        const std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
        const std::unique_ptr<engine::World> world = engine::WorldFactory::create(prefs.get(), index);
        world->startAt(scene);
        EXPECT_TRUE(world->system<engine::Navigation>()->mesh().ready()) << "scene " << scene;
        // A ready mesh is not proof enough: a refused file is voxelised at load and the mesh is
        // ready all the same. The refusal shows only in the log, so a line that mentions
        // navigation counts as a failure.
        for (const std::string& line : engine::Log::lines())
            EXPECT_EQ(line.find("navigation"), std::string::npos) << "scene " << scene << ": " << line;
    }
    engine::NavLayerCache::clear();
}

// Writing into a folder the user names removes only the layer files a bake names (a hash in
// hexadecimal digits): any other file there is the user's, whatever it ends with.
TEST(NavBake, WritingRemovesOnlyTheLayerFilesABakeNames) {
    engine::TemporaryFolder folder("nw-navbake-out");
    ASSERT_TRUE(folder.valid());
    const std::string stale = "0123456789abcdef0123456789abcdef.navlayers";
    // Near misses of a layer file's name, which is 32 lower-case hexadecimal digits and the
    // ending: a word in place of the hash, capital digits, 31 digits, and a full name with words
    // before it.
    const std::vector<std::string> theUsers = {
        "level.navlayers", "0123456789ABCDEF0123456789ABCDEF.navlayers",
        "0123456789abcdef0123456789abcde.navlayers", "backup of 0123456789abcdef0123456789abcdef.navlayers"};
    writeText(folder.path() / stale, "stale");
    for (const std::string& name : theUsers) writeText(folder.path() / name, "the user's");
    // A folder may carry the ending too, and must survive the removal.
    fs::create_directory(folder.path() / "baked.navlayers");

    std::vector<std::string> removed;
    std::string error;
    // An empty list of files means that no layer is wanted, so whatever bears a bake's name is
    // stale and goes.
    ASSERT_TRUE(app::NavBake::write(folder.path(), {}, removed, error)) << error;
    EXPECT_EQ(removed, std::vector<std::string>{stale});
    EXPECT_FALSE(fs::exists(folder.path() / stale));
    for (const std::string& name : theUsers) EXPECT_EQ(readText(folder.path() / name), "the user's") << name;
    EXPECT_TRUE(fs::is_directory(folder.path() / "baked.navlayers"));
    // The comparison has to follow the same naming rule as the removal: the user's files left here
    // must not be reported as layers that no scene uses.
    EXPECT_TRUE(app::NavBake::differences(folder.path(), {}).empty())
        << joined(app::NavBake::differences(folder.path(), {}));
}

// A file left where the bake puts its temporary copy (a link to someone's file, say) is replaced,
// never written through.
TEST(NavBake, WritingNeverWritesThroughWhatLiesUnderItsTemporaryName) {
    engine::TemporaryFolder folder("nw-navbake-tmp");
    ASSERT_TRUE(folder.valid());
    // The fields are the file's name, its bytes and the scenes that use it.
    const app::NavBake::File file{"0123456789abcdef0123456789abcdef.navlayers", {1, 2, 3}, {4}};
    writeText(folder.path() / "notes.txt", "the user's");
    // If the temporary name were simply opened for writing, the three bytes would pass through
    // this link into notes.txt.
    fs::create_symlink(folder.path() / "notes.txt", folder.path() / (file.name + ".tmp"));

    std::vector<std::string> removed;
    std::string error;
    ASSERT_TRUE(app::NavBake::write(folder.path(), {file}, removed, error)) << error;
    EXPECT_EQ(readText(folder.path() / "notes.txt"), "the user's");
    // Renaming the link itself into place would leave the final name pointing at the user's file,
    // so the result must be a regular file with the bytes of its own.
    EXPECT_FALSE(fs::is_symlink(folder.path() / file.name));
    EXPECT_EQ(readText(folder.path() / file.name), std::string("\x01\x02\x03"));
}

// A layer file whose bytes are not the bake's, one byte or its length off, is told apart.
TEST(NavBake, AFileWithOtherBytesDiffersFromAFreshBake) {
    engine::TemporaryFolder folder("nw-navbake-differs");
    ASSERT_TRUE(folder.valid());
    const app::NavBake::File file{"0123456789abcdef0123456789abcdef.navlayers", {1, 2, 3}, {4}};
    std::vector<std::string> removed;
    std::string error;
    ASSERT_TRUE(app::NavBake::write(folder.path(), {file}, removed, error)) << error;
    EXPECT_TRUE(app::NavBake::differences(folder.path(), {file}).empty());
    const fs::path path = folder.path() / file.name;
    // In turn: the same length with the last byte changed, a correct beginning cut one byte short,
    // and an empty file, which counts as different and not as missing.
    for (const std::string& other : {std::string("\x01\x02\x04"), std::string("\x01\x02"), std::string()}) {
        writeText(path, other);
        EXPECT_EQ(app::NavBake::differences(folder.path(), {file}),
                  std::vector<std::string>{path.string() + " differs from a fresh bake"})
            << other.size() << " bytes";
    }
}

// A copy of the content whose hospital floor is moved, with the shipped layer files beside it.
class EditedContent : public ::testing::Test {
  protected:
    // Works on a copy, so the shipped content stays as it is. A fatal assertion here keeps the
    // test body from running on a half-made folder.
    void SetUp() override {
        ASSERT_TRUE(root.valid());
        fs::copy(kContent / "scenes", root.path() / "scenes", fs::copy_options::recursive);
        fs::copy(kContent / "navigation", root.path() / "navigation", fs::copy_options::recursive);
        const fs::path hospital = root.path() / "scenes/04-hospital.json";
        std::string text = readText(hospital);
        // The match includes line breaks and indentation, so laying out the scene file anew breaks
        // it as surely as moving the floor. The check below stops before replace is given a
        // position that was not found.
        const std::string floor =
            "\"id\": \"HallFloor\",\n          \"name\": \"HallFloor\",\n          \"position\": [0, -0.1, "
            "0]";
        const size_t at = text.find(floor);
        ASSERT_NE(at, std::string::npos) << "the hospital's floor is where this test expects it";
        // Half a unit along x is enough to change the walkable geometry, and with it the baked
        // layers.
        text.replace(at, floor.size(),
                     "\"id\": \"HallFloor\",\n          \"name\": \"HallFloor\",\n          \"position\": "
                     "[0.5, -0.1, 0]");
        writeText(hospital, text);
        index = (root.path() / "scenes/index.json").string();
    }

    engine::TemporaryFolder root{"nw-navbake"};
    std::string index;
};

TEST_F(EditedContent, AnEditedSceneIsFoundAndWritingBringsTheFolderUpToDate) {
    std::vector<app::NavBake::File> files;
    std::string error;
    ASSERT_TRUE(app::NavBake::bake(index, files, error)) << error;
    const fs::path folder = root.path() / "navigation";
    std::string folderError;
    EXPECT_EQ(app::NavBake::folderOf(index, folderError), folder) << folderError;
    const app::NavBake::File* hospital = fileOfScene(files, 4);
    ASSERT_NE(hospital, nullptr);
    const std::vector<std::string> lines = app::NavBake::differences(folder, files);
    // The layer file is named by a hash, so the edited scene asks for a new name instead of
    // differing under the old one. One edit therefore gives two lines: the new file is missing,
    // and the old one is left without a scene.
    ASSERT_EQ(lines.size(), 2u) << joined(lines);
    // Found at position 0, the text must open the line.
    EXPECT_EQ(lines[0].find((folder / hospital->name).string() + " is missing"), 0u) << joined(lines);
    EXPECT_NE(lines[1].find(" is used by no scene"), std::string::npos) << joined(lines);

    writeText(folder / "README", "not a layer file: left alone");
    std::vector<std::string> removed;
    ASSERT_TRUE(app::NavBake::write(folder, files, removed, error)) << error;
    // Only the hospital's old file goes; the layers of the unedited scenes are still wanted.
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "README"));
    EXPECT_TRUE(app::NavBake::differences(folder, files).empty());
}

TEST_F(EditedContent, TheGameLooksUpItsScenesLayersBesideTheScenesAndRefusesADamagedFile) {
    std::vector<app::NavBake::File> files;
    std::string error;
    ASSERT_TRUE(app::NavBake::bake(index, files, error)) << error;
    const app::NavBake::File* hospital = fileOfScene(files, 4);
    ASSERT_NE(hospital, nullptr);
    // The copied folder has no file of this name yet, as the scene was edited after its layers
    // were baked. Writing here creates the one file the game will look for.
    const fs::path path = root.path() / "navigation" / hospital->name;
    writeText(path, "damaged");

    engine::SceneIndex scenes;
    engine::LoadError fault;
    ASSERT_TRUE(scenes.load(index, fault)) << fault.message();
    // Layers of this scene kept in memory by an earlier test could spare the game from opening the
    // damaged file.
    engine::NavLayerCache::clear();
    engine::Log::clear();
    const std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    const std::unique_ptr<engine::World> world = engine::WorldFactory::create(prefs.get(), scenes);
    world->startAt(4);
    // A damaged file costs load time, not the mesh: the scene's surface is voxelised instead, and
    // the log names the file and the reason.
    EXPECT_TRUE(world->system<engine::Navigation>()->mesh().ready());
    EXPECT_TRUE(engine::Log::contains("navigation layers " + path.string() +
                                      " is shorter than its header: voxelised at load instead"))
        << joined(engine::Log::lines());
    // Leaves nothing from this temporary folder in the shared cache for later tests.
    engine::NavLayerCache::clear();
}

}  // namespace
