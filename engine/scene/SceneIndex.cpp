/*
 * Turns a JSON index into numbered slots, each holding a scene's name, file path and prefab
 * folder, and gives a registry one builder per filled slot. load has to succeed before install or
 * checkExisting is of use, since both only walk the slots it filled. The scene files are opened
 * later, by a builder when its scene loads or by checkExisting, and both go through
 * SceneFile::load.
 */
#include "engine/scene/SceneIndex.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/TextFile.h"
#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"

namespace engine {

namespace {

// A scene file must lie in the index's own folder or below it: no absolute paths, no "..".
bool isPlainRelative(const std::string& file) {
    const std::filesystem::path p(file);
    // On Windows "/a.json" and "C:a.json" do not count as absolute, yet joining them to the folder
    // can discard part or all of it, so root names and root directories are tested as well.
    if (file.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole path elements are compared, so "a/../b.json" is refused while "a..b.json" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

bool SceneIndex::load(const std::filesystem::path& indexFile, LoadError& error) {
    const std::string shown = indexFile.string();
    std::string text;
    if (!TextFile::readToEnd(indexFile, text)) {
        error = {shown, "", "cannot open the scene index"};
        return false;
    }
    nlohmann::json root;
    try {
        root = JsonReader::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // This handler must stay ahead of the next one: parse_error derives from exception and is
        // the one that carries a byte offset.
        error = {shown, "byte " + std::to_string(e.byte), std::string("malformed JSON: ") + e.what()};
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = {shown, "", std::string("malformed JSON: ") + e.what()};
        return false;
    }
    if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array()) {
        error = {shown, "/scenes", "the index needs a list \"scenes\""};
        return false;
    }
    const std::filesystem::path folder = indexFile.parent_path();
    const std::filesystem::path prefabFolder = folder / "prefabs";
    // Emptied so that the duplicate test below sees only this file's entries; an index refused
    // before this point leaves the previous entries in place.
    entries_ = {};
    const auto& list = root["scenes"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = "/scenes/" + std::to_string(i);
        const auto& e = list[i];
        if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() ||
            !e.contains("file") || !e["file"].is_string()) {
            error = {shown, path, "each scene needs an integer \"index\" and a text \"file\""};
            return false;
        }
        const int64_t index = e["index"].get<int64_t>();
        // The range test must precede entries_[index], which checks no bounds. Reading 64 bits
        // keeps a huge number from being narrowed into range: 4294967297 is refused here, whereas
        // a 32-bit read would make it 1.
        if (index < 0 || index >= SceneRegistry::kSceneCount) {
            error = {shown, path + "/index", "scene index " + std::to_string(index) + " is outside 0 to 12"};
            return false;
        }
        if (entries_[index]) {
            error = {shown, path + "/index", "scene index " + std::to_string(index) + " is listed twice"};
            return false;
        }
        const std::string file = e["file"].get<std::string>();
        if (!isPlainRelative(file)) {
            error = {shown, path + "/file", "a scene file must be a relative path inside the index's folder"};
            return false;
        }
        // A name that is missing or not text is no fault; the file text stands in for it.
        std::string name = e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : file;
        std::filesystem::path where = folder / file;
        // Taken before the next line moves the path away.
        std::string shownName = where.string();
        entries_[index] = Entry{std::move(name), std::move(where), std::move(shownName), prefabFolder};
    }
    folder_ = folder;
    return true;
}

// The pointer aims into entries_, so it holds only until a later load empties the slots or the
// index is destroyed.
const SceneIndex::Entry* SceneIndex::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size()) || !entries_[index]) return nullptr;
    return &*entries_[index];
}

void SceneIndex::install(SceneRegistry& registry, ErrorHandler onError) const {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        if (!entries_[i]) continue;
        // Captured as a copy the loader owns and moves along (a const copy would be copied
        // again at each move).
        registry.set(i, entries_[i]->name,
                     [entry = *entries_[i], onError](World& world, std::string& message) {
                         // The file is read anew on each call, so an edited file takes effect at
                         // the scene's next load. Building starts only after the whole file has
                         // been checked, so a refused file adds nothing to the world.
                         LoadError error;
                         auto scene = SceneFile::load(entry.path, entry.shownName, error, entry.prefabFolder);
                         if (!scene) {
                             message = error.message();
                             if (onError) onError(error);
                             return false;
                         }
                         SceneBuilder::buildScene(scene, world);
                         return true;
                     });
    }
}

std::vector<LoadError> SceneIndex::checkExisting() const {
    std::vector<LoadError> faults;
    for (const auto& e : entries_) {
        std::error_code ec;
        // A listed file that is not on disk is skipped rather than reported, and so is one whose
        // lookup fails, because exists then returns false.
        if (!e || !std::filesystem::exists(e->path, ec)) continue;
        LoadError error;
        if (!SceneFile::load(e->path, e->shownName, error, e->prefabFolder)) faults.push_back(error);
    }
    return faults;
}

}  // namespace engine
