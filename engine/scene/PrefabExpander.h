#pragma once
// Prefabs: object trees kept in files of their own and included by several scenes.
// An object written as {"prefab": "player", "id": "player", ...} is replaced, before the
// scene is checked, by a copy of prefabs/player.json with its ids put under "player/".

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Replaces every prefab include of a parsed scene by the prefab's object tree.
class PrefabExpander {
  public:
    /// The key that marks the root of an expanded copy ("name", "prefix", "root") and the
    /// scene's own objects written at an include ("leaves": the copies they stand outside of);
    /// scene files may not use it.
    static constexpr const char* kMarkKey = "$prefab";
    /// Objects nest at most this deep, prefab copies included.
    static constexpr int kMaxNesting = 64;
    /// Copies of prefabs may make at most this many objects in one scene.
    static constexpr int kMaxCopiedObjects = 20000;

    /// `folder` holds the prefab files; `file` is how messages name the scene.
    PrefabExpander(std::filesystem::path folder, std::string file);

    /// Expands the includes of a scene root in place; throws LoadError on a fault.
    void expandScene(nlohmann::json& root);

  private:
    using Json = nlohmann::json;

    [[noreturn]] void fail(const std::string& path, const std::string& reason) const;
    void expandTree(Json& object, const std::string& path, int depth, int level);
    void expandInclude(Json& object, const std::string& path, int depth, int level);
    void expandChildren(Json& object, const std::string& path, int depth, int level, size_t first = 0);
    void prefixIds(Json& object, const std::string& prefix, bool isRoot, int level);
    Json readPrefab(const std::string& name, const std::string& path) const;
    void applyOverrides(Json& copy, const Json& include, const std::string& name,
                        const std::string& path) const;

    std::filesystem::path folder_;
    std::string file_;
    std::vector<std::string> open_;  ///< prefabs being expanded, innermost last (catches cycles)
    int copiedObjects_ = 0;
};

}  // namespace engine
