#include "engine/scene/PrefabExpander.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>

#include "engine/core/JsonReader.h"
#include "engine/core/TextFile.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {

// Keys looked up as views: a key given as a C string is measured at every comparison.
using namespace std::string_view_literals;

// Prefabs may include prefabs; deeper nesting than this is refused.
constexpr int kMaxIncludeDepth = 8;
// A prefab file larger than this is refused rather than read whole.
constexpr std::uintmax_t kMaxPrefabBytes = 16u << 20;

// Prefab files read in this process, so that a scene loaded again (a death reloads it) does not
// read and parse its prefabs again; an entry serves only while the file keeps its time and size.
// The first read of a file hands its parsed tree to the scene and keeps none: a program that
// loads a scene once (a headless run) copies nothing. From the second read on the tree is kept
// and each read copies it.
struct ParsedPrefab {
    struct timespec written {};
    std::uintmax_t size = 0;
    std::shared_ptr<const nlohmann::json> object;  ///< null until the file is read a second time
};
std::mutex parsedMutex;
std::map<std::string, ParsedPrefab, std::less<>> parsedPrefabs;

bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// The component with that id in a tree no deeper than objects may nest (a deeper part is
// refused when its objects are expanded).
nlohmann::json* findComponent(nlohmann::json& object, const std::string& id, int level) {
    if (!object.is_object() || level > PrefabExpander::kMaxNesting) return nullptr;
    if (auto list = object.find("components"sv); list != object.end() && list->is_array())
        for (auto& c : *list)
            if (c.is_object())
                if (auto cid = c.find("id"sv); cid != c.end() && cid->is_string() && *cid == id) return &c;
    if (auto list = object.find("children"sv); list != object.end() && list->is_array())
        for (auto& child : *list)
            if (auto* found = findComponent(child, id, level + 1)) return found;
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
    if (auto objects = root.find("objects"sv); objects != root.end() && objects->is_array())
        for (size_t i = 0; i < objects->size(); ++i)
            expandTree((*objects)[i], "/objects/" + std::to_string(i), 0, 0);
    if (auto templates = root.find("templates"sv); templates != root.end() && templates->is_array())
        for (size_t k = 0; k < templates->size(); ++k) {
            Json& t = (*templates)[k];
            if (!t.is_object()) continue;
            if (auto object = t.find("object"sv); object != t.end())
                expandTree(*object, "/templates/" + std::to_string(k) + "/object", 0, 0);
        }
}

void PrefabExpander::expandTree(Json& object, const std::string& path, int depth, int level) {
    if (!object.is_object()) return;
    if (level > kMaxNesting)
        fail(path, "objects are nested more than " + std::to_string(kMaxNesting) + " deep");
    if (object.contains(std::string_view(kMarkKey)))
        fail(path + "/" + kMarkKey, std::string("unknown key \"") + kMarkKey + "\"");
    if (object.contains("prefab"sv)) {
        expandInclude(object, path, depth, level);
        return;
    }
    expandChildren(object, path, depth, level);
}

void PrefabExpander::expandChildren(Json& object, const std::string& path, int depth, int level,
                                    size_t first) {
    auto children = object.find("children"sv);
    if (children == object.end() || !children->is_array()) return;
    for (size_t i = first; i < children->size(); ++i)
        expandTree((*children)[i], path + "/children/" + std::to_string(i), depth, level + 1);
}

void PrefabExpander::expandInclude(Json& include, const std::string& path, int depth, int level) {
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
    prefixIds(copy, prefix, true, 0);
    if (copiedObjects_ > kMaxCopiedObjects)
        fail(path + "/prefab",
             "prefab copies make more than " + std::to_string(kMaxCopiedObjects) + " objects in this scene");
    copy["id"] = id;

    open_.push_back(name);
    expandChildren(copy, path, depth + 1, level);
    open_.pop_back();

    // Children written at the include belong to the scene, not to the prefab: they are marked
    // as standing outside the copy, so that their references are the scene's own.
    if (auto written = include.find("children"sv); written != include.end()) {
        if (!written->is_array()) fail(path + "/children", "wrong type: expected a list");
        Json& children = copy["children"];
        if (!children.is_array()) children = Json::array();
        const size_t first = children.size();
        for (Json& child : *written) children.push_back(std::move(child));
        expandChildren(copy, path, depth, level, first);
        for (size_t i = first; i < children.size(); ++i)
            if (children[i].is_object()) children[i][kMarkKey]["leaves"] = 1;
    }
    copy[kMarkKey] = {{"name", name}, {"prefix", prefix}, {"root", rootId}};
    include = std::move(copy);
}

// Puts every object and component id of a copy under the prefix and counts its objects; the
// root's own id is left to the caller, which gives it the include's id. Objects deeper than
// objects may nest are left to expandTree, which refuses them.
void PrefabExpander::prefixIds(Json& object, const std::string& prefix, bool isRoot, int level) {
    if (!object.is_object() || level > kMaxNesting) return;
    ++copiedObjects_;
    // In place: a new text for every id would cost an allocation and a free of the old one.
    if (auto id = object.find("id"sv); !isRoot && id != object.end() && id->is_string())
        id->get_ref<std::string&>().insert(0, prefix);
    if (auto list = object.find("components"sv); list != object.end() && list->is_array())
        for (auto& c : *list)
            if (c.is_object())
                if (auto id = c.find("id"sv); id != c.end() && id->is_string())
                    id->get_ref<std::string&>().insert(0, prefix);
    if (auto list = object.find("children"sv); list != object.end() && list->is_array())
        for (auto& child : *list) prefixIds(child, prefix, false, level + 1);
}

nlohmann::json PrefabExpander::readPrefab(const std::string& name, const std::string& path) const {
    if (folder_.empty()) fail(path + "/prefab", "prefab " + name + " cannot be found: no prefab folder here");
    const std::filesystem::path file = folder_ / (name + ".json");
    // One look at the file for its kind, size and time.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        fail(path + "/prefab", "prefab " + name + " not found (" + file.string() + ")");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > kMaxPrefabBytes) fail(path + "/prefab", "prefab " + name + " is too large");
    const struct timespec written = info.st_mtim;
    bool readBefore = false;
    {
        std::lock_guard<std::mutex> lock(parsedMutex);
        auto found = parsedPrefabs.find(file.native());
        if (found != parsedPrefabs.end() && found->second.written.tv_sec == written.tv_sec &&
            found->second.written.tv_nsec == written.tv_nsec && found->second.size == size) {
            if (found->second.object) return *found->second.object;
            readBefore = true;
        }
    }
    std::string text;
    if (!TextFile::read(file, text)) fail(path + "/prefab", "prefab " + name + " cannot be read");
    Json prefab;
    try {
        prefab = JsonReader::parse(text);
    } catch (const Json::exception& e) {
        fail(path + "/prefab", "prefab " + name + " is malformed JSON: " + e.what());
    }
    auto object = prefab.is_object() && prefab.size() == 1 ? prefab.find("object"sv) : prefab.end();
    if (object == prefab.end() || !object->is_object())
        fail(path + "/prefab", "prefab " + name + " must hold exactly one key \"object\" with an object");
    std::lock_guard<std::mutex> lock(parsedMutex);
    ParsedPrefab& entry = parsedPrefabs[file.native()];
    entry = {written, size, nullptr};
    if (!readBefore) return std::move(*object);
    entry.object = std::make_shared<const Json>(std::move(*object));
    return *entry.object;
}

void PrefabExpander::applyOverrides(Json& copy, const Json& include, const std::string& name,
                                    const std::string& path) const {
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
        if (auto value = include.find(key); value != include.end()) copy[key] = *value;
    auto fields = include.find("fields"sv);
    if (fields == include.end()) return;
    if (!fields->is_object()) fail(path + "/fields", "wrong type: expected an object of component ids");
    for (const auto& [componentId, values] : fields->items()) {
        Json* component = findComponent(copy, componentId, 0);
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
