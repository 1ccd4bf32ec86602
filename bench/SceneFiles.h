#pragma once
// The files a scene is made of: its own file and every prefab it includes, found by walking
// the includes (prefabs may include prefabs), so that a benchmark that parses "the same
// files" follows the content as it changes.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bench {

namespace detail {

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline nlohmann::json readJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(readText(file));
}

// The prefab includes of an object tree: objects written as {"prefab": NAME, ...}.
inline void collectIncludes(const nlohmann::json& object, const std::filesystem::path& prefabs,
                            std::set<std::string>& seen, std::vector<std::filesystem::path>& out) {
    if (!object.is_object()) return;
    if (auto p = object.find("prefab"); p != object.end() && p->is_string()) {
        const std::string name = p->get<std::string>();
        if (seen.insert(name).second) {
            out.push_back(prefabs / (name + ".json"));
            collectIncludes(readJson(out.back()).value("object", nlohmann::json()), prefabs, seen, out);
        }
    }
    if (auto c = object.find("children"); c != object.end() && c->is_array())
        for (const auto& child : *c) collectIncludes(child, prefabs, seen, out);
}

}  // namespace detail

/// The scene file first, then each prefab file it includes, once each.
inline std::vector<std::filesystem::path> filesOfScene(const std::filesystem::path& scene) {
    std::vector<std::filesystem::path> out{scene};
    std::set<std::string> seen;
    const std::filesystem::path prefabs = scene.parent_path() / "prefabs";
    const nlohmann::json root = detail::readJson(scene);
    for (const char* list : {"objects", "templates"})
        if (auto l = root.find(list); l != root.end() && l->is_array())
            for (const auto& entry : *l)
                detail::collectIncludes(
                    std::string(list) == "templates" ? entry.value("object", nlohmann::json()) : entry,
                    prefabs, seen, out);
    return out;
}

/// The texts of those files, in the same order.
inline std::vector<std::string> textsOfScene(const std::filesystem::path& scene) {
    std::vector<std::string> texts;
    for (const std::filesystem::path& file : filesOfScene(scene)) texts.push_back(detail::readText(file));
    return texts;
}

}  // namespace bench
