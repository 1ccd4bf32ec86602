/*
 * Builds the set of navigation layer files a game needs and brings a folder into line with it, or
 * reports where the two differ. bake loads each listed scene at each stage and gathers the results
 * in memory, one File per distinct geometry, with the scenes that share it. write and differences
 * both take that list and treat file names as the key: a layer file in the folder whose name is
 * not in the list counts as unused. bake therefore has to finish before either is called, since a
 * partial list would make needed files look unused.
 */
#include "app/NavBake.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "engine/core/SceneRegistry.h"
#include "engine/core/TextFile.h"
#include "engine/core/World.h"
#include "engine/nav/NavLayerFile.h"
#include "engine/nav/NavMeshTiles.h"
#include "engine/nav/Navigation.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "game/state/Keys.h"
#include "game/state/StoryData.h"

namespace app {

namespace {

// A file a bake wrote: one named as the bake names them (any other file is someone else's).
bool isLayerFile(const std::filesystem::directory_entry& entry) {
    return entry.is_regular_file() && engine::NavLayerFile::isFileName(entry.path().filename().string());
}

// True when the file at path holds exactly these bytes.
bool holds(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    // A file that cannot be read counts as different.
    std::vector<unsigned char> read;
    return engine::TextFile::readBytes(path, read) == engine::TextFile::Outcome::Read && read == bytes;
}

// The layer file of the walkable geometry a scene has at a stage, added to files (or the scene
// added to the file of the same geometry); false and the fault when the scene cannot be loaded.
bool bakeScene(const engine::SceneIndex& index, int scene, int stage, std::vector<NavBake::File>& files,
               std::string& error) {
    // A new store for each call keeps anything one load saves from reaching the next. The store
    // and fault are declared before the world, which uses both, so they outlive it.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    prefs->setInt(game::Keys::Progressing, stage);
    std::string fault;
    std::unique_ptr<engine::World> world = engine::WorldFactory::create(
        prefs.get(), index, [&fault](const engine::LoadError& e) { fault = e.message(); });
    engine::Navigation& navigation = *world->system<engine::Navigation>();
    navigation.setLayerFolder({});  // voxelised from the scene, whatever was baked before
    world->startAt(scene);
    // Load errors arrive through the callback above, not from startAt, so fault has to be looked
    // at once the scene has started.
    if (!fault.empty()) {
        error = fault;
        return false;
    }
    if (!navigation.mesh().ready()) return true;  // no surface, or nothing walkable: nothing to bake
    const std::vector<float>& vertices = navigation.levelVertices();
    const std::vector<int>& triangles = navigation.levelTriangles();
    const engine::NavMeshSettings& settings = navigation.settings();
    const std::string name = engine::NavLayerFile::fileName(vertices, triangles, settings);
    // The name is made from the geometry and its settings, so an equal name stands for equal
    // layers, whichever scene or stage they came from.
    auto known =
        std::find_if(files.begin(), files.end(), [&name](const NavBake::File& f) { return f.name == name; });
    // Only a name not met before is voxelised; a scene whose geometry stays the same through all
    // stages pays for this once.
    if (known == files.end()) {
        const auto layers = engine::NavMeshTiles::voxelise(vertices, triangles, settings, error);
        if (!layers) return false;
        files.push_back({name, engine::NavLayerFile::encode(vertices, triangles, settings, *layers), {}});
        // push_back may move the vector's storage, which leaves the old iterator invalid, so it is
        // taken anew.
        known = files.end() - 1;
    }
    // The same scene comes back once per stage but is listed once: scene 4 with equal geometry at
    // stages 0 and 1 adds a single 4.
    if (std::find(known->scenes.begin(), known->scenes.end(), scene) == known->scenes.end())
        known->scenes.push_back(scene);
    return true;
}

}  // namespace

// The result can also be empty without an error, when the index loads but layerFolder gives no
// path; callers have to tell the two apart by error.
std::filesystem::path NavBake::folderOf(const std::string& indexPath, std::string& error) {
    engine::SceneIndex index;
    engine::LoadError fault;
    if (!index.load(indexPath, fault)) {
        error = fault.message();
        return {};
    }
    return engine::WorldFactory::layerFolder(index);
}

bool NavBake::bake(const std::string& indexPath, std::vector<File>& files, std::string& error) {
    engine::SceneIndex index;
    engine::LoadError fault;
    if (!index.load(indexPath, fault)) {
        error = fault.message();
        return false;
    }
    // Cleared only once the index has loaded. If a scene fails later, files holds what was baked
    // up to then and should not be passed to write.
    files.clear();
    for (int scene = 0; scene < engine::SceneRegistry::kSceneCount; ++scene) {
        // Scene numbers may have gaps in the index; those are skipped, not treated as faults.
        if (!index.entry(scene)) continue;
        // The last stage is included, as a stage can change which geometry is walkable.
        for (int stage = 0; stage <= game::StoryData::kLastStep; ++stage)
            if (!bakeScene(index, scene, stage, files, error)) return false;
    }
    // Sorting by name makes the order independent of which scene first needed a file.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });
    return true;
}

bool NavBake::write(const std::filesystem::path& folder, const std::vector<File>& files,
                    std::vector<std::string>& removed, std::string& error) {
    std::error_code failed;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        error = "cannot make " + folder.string() + ": " + failed.message();
        return false;
    }
    std::set<std::string> used;
    for (const File& file : files) {
        const std::filesystem::path path = folder / file.name;
        // The temporary file sits beside its target so that the rename stays within one file
        // system and replaces the old file in one step. A write that fails halfway leaves the old
        // layer file as it was.
        std::filesystem::path temporary = path;
        temporary += ".tmp";
        // Whatever lies under the temporary name is gone first: a link there would be written
        // through into the file it names.
        std::filesystem::remove(temporary, failed);
        if (failed) {
            error = "cannot replace " + temporary.string() + ": " + failed.message();
            return false;
        }
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(file.bytes.data()),
                      static_cast<std::streamsize>(file.bytes.size()));
            // Flushing brings out errors still waiting in the buffer, such as a full disk, and a
            // failed open shows up here too. The block then closes the stream before the rename.
            if (!out.flush()) {
                error = "cannot write " + temporary.string();
                return false;
            }
        }
        std::filesystem::rename(temporary, path, failed);
        if (failed) {
            error = "cannot write " + path.string() + ": " + failed.message();
            return false;
        }
        used.insert(file.name);
    }
    // Unused files go only after all new ones are in place, so a failed write removes no layer
    // file. Files not named as layers are left alone.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        if (!isLayerFile(entry) || used.count(entry.path().filename().string())) continue;
        if (!std::filesystem::remove(entry.path(), failed)) {
            error = "cannot remove " + entry.path().string() + ": " + failed.message();
            return false;
        }
        removed.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so the names are sorted for steady output.
    std::sort(removed.begin(), removed.end());
    return true;
}

std::vector<std::string> NavBake::differences(const std::filesystem::path& folder,
                                              const std::vector<File>& files) {
    std::vector<std::string> lines;
    std::set<std::string> used;
    for (const File& file : files) {
        used.insert(file.name);
        const std::filesystem::path path = folder / file.name;
        std::error_code missing;
        // The error_code overload makes a missing path or folder plain false instead of an
        // exception.
        if (!std::filesystem::is_regular_file(path, missing))
            lines.push_back(path.string() + " is missing");
        else if (!holds(path, file.bytes))
            lines.push_back(path.string() + " differs from a fresh bake");
    }
    std::error_code failed;
    // A folder that cannot be opened gives an empty range, so only the lines about missing files
    // remain.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
        if (isLayerFile(entry) && !used.count(entry.path().filename().string()))
            lines.push_back(entry.path().string() + " is used by no scene");
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace app
