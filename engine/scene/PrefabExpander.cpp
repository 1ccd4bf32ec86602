#include "engine/scene/PrefabExpander.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/scene/LoadError.h"

namespace engine {

namespace {

// Prefabs may include prefabs; deeper nesting than this is refused.
constexpr int kMaxIncludeDepth = 8;
// A prefab file larger than this is refused rather than read whole.
constexpr std::uintmax_t kMaxPrefabBytes = 16u << 20;

// Parsed prefab files, so that a scene loaded again (a death reloads it) does not read and parse
// its prefabs again; an entry is used only while the file keeps its time and size.
struct ParsedPrefab {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    nlohmann::json object;
};
std::mutex parsedMutex;
std::map<std::string, ParsedPrefab> parsedPrefabs;

bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Puts every object and component id of a tree under the prefix; the root's own id is left to
// the caller, which gives it the include's id.
void prefixIds(nlohmann::json& object, const std::string& prefix, bool isRoot) {
    if (!object.is_object()) return;
    if (!isRoot && object.contains("id") && object["id"].is_string())
        object["id"] = prefix + object["id"].get<std::string>();
    if (object.contains("components") && object["components"].is_array())
        for (auto& c : object["components"])
            if (c.is_object() && c.contains("id") && c["id"].is_string())
                c["id"] = prefix + c["id"].get<std::string>();
    if (object.contains("children") && object["children"].is_array())
        for (auto& child : object["children"]) prefixIds(child, prefix, false);
}

nlohmann::json* findComponent(nlohmann::json& object, const std::string& id) {
    if (!object.is_object()) return nullptr;
    if (object.contains("components") && object["components"].is_array())
        for (auto& c : object["components"])
            if (c.is_object() && c.value("id", std::string()) == id) return &c;
    if (object.contains("children") && object["children"].is_array())
        for (auto& child : object["children"])
            if (auto* found = findComponent(child, id)) return found;
    return nullptr;
}

}  // namespace

PrefabExpander::PrefabExpander(std::filesystem::path folder, std::string file)
    : folder_(std::move(folder)), file_(std::move(file)) {}

void PrefabExpander::fail(const std::string& path, const std::string& reason) const {
    std::string where = reason;
    if (!open_.empty()) where += " (in prefab " + open_.back() + ")";
    throw LoadError{file_, path, where};
}

void PrefabExpander::expandScene(Json& root) {
    if (!root.is_object()) return;  // the compiler reports it
    if (root.contains("objects") && root["objects"].is_array())
        for (size_t i = 0; i < root["objects"].size(); ++i)
            expandTree(root["objects"][i], "/objects/" + std::to_string(i), 0);
    if (root.contains("templates") && root["templates"].is_array())
        for (size_t k = 0; k < root["templates"].size(); ++k) {
            Json& t = root["templates"][k];
            if (t.is_object() && t.contains("object"))
                expandTree(t["object"], "/templates/" + std::to_string(k) + "/object", 0);
        }
}

void PrefabExpander::expandTree(Json& object, const std::string& path, int depth) {
    if (!object.is_object()) return;
    if (object.contains(kMarkKey))
        fail(path + "/" + kMarkKey, std::string("unknown key \"") + kMarkKey + "\"");
    if (object.contains("prefab")) {
        expandInclude(object, path, depth);
        return;
    }
    if (object.contains("children") && object["children"].is_array())
        for (size_t i = 0; i < object["children"].size(); ++i)
            expandTree(object["children"][i], path + "/children/" + std::to_string(i), depth);
}

void PrefabExpander::expandInclude(Json& include, const std::string& path, int depth) {
    for (const auto& [key, value] : include.items()) {
        static const char* const kKeys[] = {"prefab",   "id",       "name",  "tag",    "active",
                                            "position", "rotation", "scale", "fields", "children"};
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) fail(path + "/" + key, "unknown key \"" + key + "\" in a prefab include");
    }
    if (!include["prefab"].is_string()) fail(path + "/prefab", "a prefab include names its prefab as a text");
    const std::string name = include["prefab"].get<std::string>();
    if (!isPlainName(name))
        fail(path + "/prefab",
             "a prefab name is made of letters, digits, '-' and '_' (got \"" + name + "\")");
    if (!include.contains("id") || !include["id"].is_string() || include["id"].get<std::string>().empty())
        fail(path + "/id", "a prefab include needs a text id");
    if (depth >= kMaxIncludeDepth)
        fail(path + "/prefab",
             "prefabs are included more than " + std::to_string(kMaxIncludeDepth) + " deep");
    for (const std::string& open : open_)
        if (open == name) fail(path + "/prefab", "prefab " + name + " includes itself");

    const std::string id = include["id"].get<std::string>();
    const std::string prefix = id + "/";
    Json copy = readPrefab(name, path);
    const std::string rootId =
        copy.contains("id") && copy["id"].is_string() ? copy["id"].get<std::string>() : "";
    applyOverrides(copy, include, name, path);
    prefixIds(copy, prefix, true);
    copy["id"] = id;

    open_.push_back(name);
    if (copy.contains("children") && copy["children"].is_array())
        for (size_t i = 0; i < copy["children"].size(); ++i)
            expandTree(copy["children"][i], path + "/children/" + std::to_string(i), depth + 1);
    open_.pop_back();

    // Children written at the include belong to the scene, not to the prefab.
    if (include.contains("children")) {
        if (!include["children"].is_array()) fail(path + "/children", "wrong type: expected a list");
        Json& children = copy["children"];
        if (!children.is_array()) children = Json::array();
        const size_t first = children.size();
        for (size_t i = 0; i < include["children"].size(); ++i) {
            children.push_back(include["children"][i]);
            expandTree(children.back(), path + "/children/" + std::to_string(first + i), depth);
        }
    }
    copy[kMarkKey] = {{"name", name}, {"prefix", prefix}, {"root", rootId}};
    include = std::move(copy);
}

nlohmann::json PrefabExpander::readPrefab(const std::string& name, const std::string& path) const {
    if (folder_.empty()) fail(path + "/prefab", "prefab " + name + " cannot be found: no prefab folder here");
    const std::filesystem::path file = folder_ / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        fail(path + "/prefab", "prefab " + name + " not found (" + file.string() + ")");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (size > kMaxPrefabBytes) fail(path + "/prefab", "prefab " + name + " is too large");
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, ec);
    {
        std::lock_guard<std::mutex> lock(parsedMutex);
        auto found = parsedPrefabs.find(file.string());
        if (found != parsedPrefabs.end() && found->second.written == written && found->second.size == size)
            return found->second.object;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json prefab;
    try {
        prefab = Json::parse(text.str());
    } catch (const Json::exception& e) {
        fail(path + "/prefab", "prefab " + name + " is malformed JSON: " + e.what());
    }
    if (!prefab.is_object() || !prefab.contains("object") || !prefab["object"].is_object() ||
        prefab.size() != 1)
        fail(path + "/prefab", "prefab " + name + " must hold exactly one key \"object\" with an object");
    std::lock_guard<std::mutex> lock(parsedMutex);
    parsedPrefabs[file.string()] = {written, size, prefab["object"]};
    return prefab["object"];
}

void PrefabExpander::applyOverrides(Json& copy, const Json& include, const std::string& name,
                                    const std::string& path) const {
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
        if (include.contains(key)) copy[key] = include[key];
    if (!include.contains("fields")) return;
    const Json& fields = include["fields"];
    if (!fields.is_object()) fail(path + "/fields", "wrong type: expected an object of component ids");
    for (const auto& [componentId, values] : fields.items()) {
        Json* component = findComponent(copy, componentId);
        if (!component)
            fail(path + "/fields/" + componentId,
                 "reference to nothing: prefab " + name + " has no component \"" + componentId + "\"");
        if (!values.is_object())
            fail(path + "/fields/" + componentId, "wrong type: expected an object of fields");
        Json& target = (*component)["fields"];
        if (!target.is_object()) target = Json::object();
        for (const auto& [field, value] : values.items()) target[field] = value;
    }
}

}  // namespace engine
