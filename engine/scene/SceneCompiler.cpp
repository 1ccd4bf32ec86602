/*
 * Compiles the text of a scene file into a SceneDescription: plans with numbered slots and writer
 * functions that later set the fields of built objects. compile parses the text, expands the
 * prefabs and runs two passes over the tree. The first gives objects, components and assets their
 * slots and collects the ids; the second checks values and turns references into slots. Both
 * passes must walk the tree in the same order. A fault found after parsing is thrown as a
 * LoadError and ends the compilation. Ids, prefab scopes and slot records point into the JSON
 * tree, which must therefore stay unchanged until the compiler is gone.
 */
#include "engine/scene/SceneCompiler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/JsonMember.h"
#include "engine/core/JsonReader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/JsonTemplate.h"
#include "engine/scene/PrefabExpander.h"
#include "engine/scene/SceneLinks.h"

namespace engine {

namespace {

// Deeper object trees or nested values than this are refused rather than risking the stack.
constexpr int kMaxDepth = PrefabExpander::kMaxNesting;

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Numbers and texts are quoted with their value, lists and objects only by kind, so that a message
// stays short however large the faulty part is.
std::string describe(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "the integer " + v.dump();
        case nlohmann::json::value_t::number_float:
            return "the number " + v.dump();
        case nlohmann::json::value_t::string:
            return "the text " + v.dump();
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "a value of no JSON kind";
    }
}

// The phrases carry their article because messages put them straight after "takes" or "expected".
const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Pointer:
            return "a pointer event";
    }
    return "?";
}

// "line L, column C" of a byte offset in the text.
std::string lineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The detail of a parse error without the library's prefix.
std::string parseDetail(const std::string& what) {
    // Everything up to the first colon and space is cut, which also drops the position the library
    // writes there; the caller gives its own. A text without that mark is kept whole.
    const size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Finds an object while a build runs. Slots of the current build are read from the scope's own
// table, those of the surrounding scene from its links. A slot past the end, or missing links,
// gives null, so a field is left empty rather than read out of bounds.
GameObject* objectAt(const BuildScope& scope, bool fromScene, int slot) {
    if (!fromScene) return slot < static_cast<int>(scope.objects.size()) ? scope.objects[slot] : nullptr;
    if (!scope.scene || slot >= static_cast<int>(scope.scene->objects.size())) return nullptr;
    return scope.scene->objects[slot].get();
}

Component* componentAt(const BuildScope& scope, bool fromScene, int slot) {
    if (!fromScene)
        return slot < static_cast<int>(scope.components.size()) ? scope.components[slot] : nullptr;
    if (!scope.scene || slot >= static_cast<int>(scope.scene->components.size())) return nullptr;
    return scope.scene->components[slot].get();
}

// Takes no fromScene flag: assets and templates live only in the scene's links, whichever scope is
// being built.
std::shared_ptr<Asset> assetAt(const BuildScope& scope, int slot) {
    if (!scope.scene || slot >= static_cast<int>(scope.scene->assets.size())) return nullptr;
    return scope.scene->assets[slot];
}

// A document's tree, once compiled, waits to be freed until the next document is compiled: freeing
// the thousands of nodes of a scene with its prefabs takes about 0.2 ms, and a headless run that
// reads one scene then ends without doing it (it exits without freeing). At most one tree waits.
// Empties a tree from its leaves up. nlohmann's destructor moves every member of a list or an
// object onto a heap stack of its own before freeing it, so that no nesting can overflow the call
// stack; a tree emptied this way first leaves it only empty containers, freed at once. Parts
// nested deeper than this are left to that destructor.
constexpr int kMaxEmptiedDepth = 64;
// Children are emptied before their container is cleared, so each clear meets only values that
// hold nothing more. Scalars match neither branch and are left as they are.
void emptyFromLeaves(nlohmann::json& node, int depth) {
    if (depth > kMaxEmptiedDepth) return;
    if (auto* object = node.get_ptr<nlohmann::json::object_t*>()) {
        for (auto& member : *object) emptyFromLeaves(member.second, depth + 1);
        object->clear();
    } else if (auto* list = node.get_ptr<nlohmann::json::array_t*>()) {
        for (auto& element : *list) emptyFromLeaves(element, depth + 1);
        list->clear();
    }
}

void retire(nlohmann::json& tree) {
    // Shared by all compilations in the process, hence the lock. On the first call the waiting
    // value is null, and the emptying below has nothing to do.
    static std::mutex mutex;
    static nlohmann::json waiting;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only the swap happens under the lock. Afterwards the argument holds the previous
        // document, so the caller's tree must not be read again.
        std::swap(waiting, tree);
    }
    emptyFromLeaves(tree, 0);  // the tree that waited, out of the lock
}

// The value is copied into the writer, which keeps no tie to the JSON tree. T must be exactly the
// type of the field, since the address arrives as an untyped pointer.
template <class T>
ValueWriter writeAs(T value) {
    return [value](void* field, const BuildScope&) { *static_cast<T*>(field) = value; };
}

}  // namespace

// Returns null and fills error on a fault; on success error is left untouched. The description
// holds copies and pointers to type information, nothing of the text or the tree.
std::shared_ptr<const SceneDescription> SceneCompiler::compile(std::string_view text, const std::string& file,
                                                               LoadError& error,
                                                               const std::filesystem::path& prefabFolder) {
    Json root;
    try {
        root = JsonReader::parse(text);
    } catch (const Json::parse_error& e) {
        // The library counts bytes from 1 and lineAndColumn takes an offset from 0, hence the
        // subtraction; a count of 0 stays 0 instead of wrapping round.
        error = {file, lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1),
                 "malformed JSON: " + parseDetail(e.what())};
        return nullptr;
    } catch (const Json::exception& e) {
        // A number too large for any JSON number type, and the like: no position is known.
        error = {file, "", "malformed JSON: " + parseDetail(e.what())};
        return nullptr;
    }
    auto out = std::make_shared<SceneDescription>();
    out->file = file;
    try {
        // Prefabs are expanded before the compiler sees the tree, because both passes record
        // addresses of nodes and the expansion replaces nodes.
        PrefabExpander(prefabFolder, file).expandScene(root);
        SceneCompiler compiler(file, root);
        compiler.compileRoot(*out);
    } catch (const LoadError& e) {
        error = e;
        return nullptr;
    }
    // The compiler and its pointers into the tree ended with the block above, so the tree can be
    // given away here. After a fault it is simply freed on return.
    retire(root);
    return out;
}

// The place is worked out from the node's address only when something fails, so the passes carry
// no path along. The second argument names a member that is missing and has no node: a nameless
// asset at /assets/2 with "/id" gives /assets/2/id.
void SceneCompiler::fail(const Json& at, std::string_view below, const std::string& reason) const {
    const std::string where =
        prefabs_.empty() ? reason : reason + " (in prefab " + std::string(prefabs_.back().name) + ")";
    // The root has an empty path, which is shown as "/".
    const std::string place = placeOf(at) + std::string(below);
    throw LoadError{file_, place.empty() ? "/" : place, where};
}

std::string SceneCompiler::placeOf(const Json& node) const {
    // Depth first with a stack of its own: the document may nest deeper than the compiler reads.
    std::vector<std::pair<const Json*, std::string>> open{{&root_, ""}};
    // Nodes are compared by address, not by value, since equal values may stand in many places. A
    // node that is not part of this tree ends with the empty path.
    while (!open.empty()) {
        auto [at, place] = std::move(open.back());
        open.pop_back();
        if (at == &node) return place;
        if (at->is_object())
            for (const auto& [key, value] : at->items()) open.emplace_back(&value, place + "/" + key);
        else if (at->is_array())
            for (size_t i = 0; i < at->size(); ++i)
                open.emplace_back(&(*at)[i], place + "/" + std::to_string(i));
    }
    return "";
}

namespace {

// The text under key, or an empty one: read in place, the document outliving its reader.
std::string_view textOf(const nlohmann::json& object, std::string_view key) {
    // A missing member and one of another type both give the empty view. The view points into the
    // tree's own text.
    const nlohmann::json* found = jsonMember(object, key);
    if (!found || !found->is_string()) return {};
    return found->get_ref<const std::string&>();
}

}  // namespace

// Keeps the stack of prefab scopes right while one object and everything below it is handled. Both
// passes create one for each object; the first needs it only to name the prefab in messages, the
// second also to resolve ids.
SceneCompiler::PrefabGuard::PrefabGuard(SceneCompiler& compiler, const Json& object, const Json* found)
    : compiler_(compiler) {
    if (!found) return;
    // The expander wrote the mark: the scene's own objects at an include first step out of the
    // copies they stand in, then a copy's root enters its own.
    const Json& mark = *found;
    // The scopes left are kept, innermost first, for the destructor to restore. With copies a and
    // b open and "leaves" 1, b is set aside and a remains in force.
    for (int n = mark.value("leaves", 0); n > 0 && !compiler_.prefabs_.empty(); --n) {
        left_.push_back(std::move(compiler_.prefabs_.back()));
        compiler_.prefabs_.pop_back();
    }
    // A mark without a prefix belongs to an object that only steps out; it has no scope of its own
    // to enter.
    if (!mark.contains("prefix")) return;
    compiler_.prefabs_.push_back(
        {textOf(mark, "name"), textOf(mark, "prefix"), textOf(mark, "root"), textOf(object, "id")});
    entered_ = true;
}

// Undoes the constructor in reverse: first the scope entered, then the ones left, outermost first,
// so that the stack is as it was. This also happens when a fault unwinds the passes.
SceneCompiler::PrefabGuard::~PrefabGuard() {
    if (entered_) compiler_.prefabs_.pop_back();
    for (auto scope = left_.rbegin(); scope != left_.rend(); ++scope)
        compiler_.prefabs_.push_back(std::move(*scope));
}

// For callers that only want unknown keys refused: the empty span means no member is recorded.
void SceneCompiler::checkKeys(const Json& object, std::initializer_list<std::string_view> keys) const {
    checkKeys(object, std::span(keys.begin(), keys.size()), {});
}

// Refuses a node that is not an object or has a key outside the list, and notes where each known
// member is. An entry of found answers to the key at the same index and stays null if the member
// is absent, so one walk replaces a search per key.
void SceneCompiler::checkKeys(const Json& object, std::span<const std::string_view> keys,
                              std::span<const Json*> found) const {
    if (!object.is_object()) fail(object, "expected an object, got " + describe(object));
    std::fill(found.begin(), found.end(), nullptr);
    // Over the map itself: items() makes two texts for every member it visits.
    for (const auto& [key, value] : object.get_ref<const Json::object_t&>()) {
        // A plain search through the list; the key lists have ten entries at most.
        size_t k = 0;
        while (k < keys.size() && keys[k] != key) ++k;
        if (k == keys.size()) fail(value, "unknown key " + inQuotes(key));
        if (k < found.size()) found[k] = &value;
    }
}

// Runs both passes over the root. The order of the passes is fixed: a value is compiled against
// the complete table of ids, so nothing may be compiled before the last declaration.
void SceneCompiler::compileRoot(SceneDescription& out) {
    const Json& root = root_;
    checkKeys(root, {"name", "objects", "assets", "templates"});
    if (const Json* name = jsonMember(root, "name")) {
        if (!name->is_string()) fail(*name, "wrong type: expected a text, got " + describe(*name));
        out.name = name->get<std::string>();
    }
    // Stands in for an absent list. It is declared outside the lambda because the references
    // returned below must outlive the call.
    const Json empty = Json::array();
    auto list = [&](const char* key) -> const Json& {
        const Json* l = jsonMember(root, key);
        if (!l) return empty;
        if (!l->is_array()) fail(*l, "wrong type: expected a list, got " + describe(*l));
        return *l;
    };
    const Json& objectList = list("objects");
    const Json& assetList = list("assets");
    const Json& templateList = list("templates");

    // First pass: every id and slot, so that references may point forward.
    declareAssets();
    // Scope 0 is the scene itself, and one pair of counters runs through all its objects. The
    // totals later size the tables of the build.
    int objects = 0, components = 0;
    for (const Json& object : objectList) declareObject(object, 0, 0, objects, components);
    out.objectCount = objects;
    out.componentCount = components;
    std::vector<std::pair<int, int>> templateCounts;
    for (size_t k = 0; k < templateList.size(); ++k) {
        // Each template counts from zero, because each of its copies is built with tables of its
        // own. Its scope is its index plus one: the first template is scope 1.
        int tObjects = 0, tComponents = 0;
        declareObject(templateList[k]["object"], static_cast<int>(k) + 1, 0, tObjects, tComponents);
        templateCounts.emplace_back(tObjects, tComponents);
    }

    // Second pass: the plans, with every value checked.
    out.objects.reserve(objectList.size());
    // Objects, assets and templates are taken in the order of the first pass, so that the slot
    // records are found without a search.
    for (const Json& object : objectList) out.objects.push_back(compileObject(object, 0, 0));
    for (const Json& asset : assetList) out.assets.push_back(compileAsset(asset, 0, 0));
    for (size_t k = 0; k < templateList.size(); ++k) {
        // The id and the object can be read without a test here: declareAssets has already refused
        // a template that lacks either.
        TemplatePlan t;
        t.name = templateList[k]["id"].get<std::string>();
        t.root = compileObject(templateList[k]["object"], static_cast<int>(k) + 1, 0);
        t.objectCount = templateCounts[k].first;
        t.componentCount = templateCounts[k].second;
        out.templates.push_back(std::move(t));
    }
}

// ---------------------------------------------------------------- first pass

namespace {

// The keys an object, a component and an asset may have; the enums name their places in the lists.
enum ObjectKey : size_t {
    kObjectId,
    kObjectName,
    kObjectTag,
    kObjectActive,
    kObjectPosition,
    kObjectRotation,
    kObjectScale,
    kObjectComponents,
    kObjectChildren,
    kObjectMark,
    kObjectKeyCount
};
constexpr std::array<std::string_view, kObjectKeyCount> kObjectKeys = {
    "id",       "name",  "tag",        "active",   "position",
    "rotation", "scale", "components", "children", PrefabExpander::kMarkKey};
enum ComponentKey : size_t {
    kComponentId,
    kComponentClass,
    kComponentEnabled,
    kComponentFields,
    kComponentKeyCount
};
constexpr std::array<std::string_view, kComponentKeyCount> kComponentKeys = {"id", "class", "enabled",
                                                                             "fields"};
enum AssetKey : size_t { kAssetId, kAssetClass, kAssetName, kAssetFields, kAssetKeyCount };
constexpr std::array<std::string_view, kAssetKeyCount> kAssetKeys = {"id", "class", "name", "fields"};

}  // namespace

// Gives what the first pass recorded for a node. Because the second pass meets the nodes in the
// same order, the next record is normally the right one and the lookup costs one comparison.
template <class T>
const T* SceneCompiler::InOrder<T>::take(const Json& node) {
    if (next < found.size() && found[next].first == &node) return &found[next++].second;
    for (const auto& [at, value] : found)  // not met in the same order: never the case, but sound
        if (at == &node) return &value;
    return nullptr;
}

// An object's components lie side by side in the shared list, so a start and a count describe
// them. The span is valid only while that list does not grow, which holds once the first pass is
// over.
std::span<const std::pair<int, const TypeInfo*>> SceneCompiler::componentsOf(const Declared& object) const {
    return {declaredComponents_.data() + object.firstComponent, static_cast<size_t>(object.componentCount)};
}

// Enters an id into the one table shared by objects, components, assets and templates of all
// scopes. An id used inside a template therefore cannot be used again in the scene.
void SceneCompiler::declare(const std::string& id, Declared entry) {
    if (id.empty()) fail(*entry.node, "/id", "an id must not be empty");
    // The key is a view of the text in the tree, not a copy, so the argument must be a reference
    // into the document. try_emplace leaves the entry unmoved when the id exists, which is why its
    // node can still be used in the message.
    auto [it, inserted] = ids_.try_emplace(std::string_view(id), std::move(entry));
    if (!inserted)
        fail(*entry.node, "/id",
             "duplicate id " + inQuotes(id) + " (first used at " + placeOf(*it->second.node) + ")");
}

// Numbers assets and then templates with one counter. SceneBuilder fills its list in the same
// order, and a stored slot is an index into that list.
void SceneCompiler::declareAssets() {
    const Json empty = Json::array();
    const Json* assets = jsonMember(root_, "assets");
    const Json* templates = jsonMember(root_, "templates");
    // The list type needs no test here, as compileRoot has already checked it.
    for (const Json& a : assets ? *assets : empty) {
        std::array<const Json*, kAssetKeyCount> keys;
        checkKeys(a, kAssetKeys, keys);
        const Json* id = keys[kAssetId];
        if (!id || !id->is_string()) fail(a, "/id", "an asset needs a text id");
        const TypeInfo& type = assetClass(a, keys[kAssetClass]);
        Declared d;
        d.kind = Declared::Kind::Asset;
        d.slot = assetCount_++;
        d.type = &type;
        d.node = &a;
        declare(id->get_ref<const std::string&>(), std::move(d));
    }
    for (const Json& t : templates ? *templates : empty) {
        checkKeys(t, {"id", "object"});
        const Json* id = jsonMember(t, "id");
        if (!id || !id->is_string()) fail(t, "/id", "a template needs a text id");
        // compileRoot later reads this member with the const operator[], which requires the key to
        // exist.
        if (!jsonMember(t, "object")) fail(t, "/object", "a template needs an object");
        // A template counts as an asset, so that asset fields can refer to it. It has no class, so
        // the flag must be tested before its type is used.
        Declared d;
        d.kind = Declared::Kind::Asset;
        d.slot = assetCount_++;
        d.isTemplate = true;
        d.node = &t;
        declare(id->get_ref<const std::string&>(), std::move(d));
    }
}

// Gives slots to an object, its components and then its children, and enters their ids. The
// counters are shared by the whole tree, so slots follow the order of the file: a root, its first
// child and that child's child get 0, 1 and 2.
void SceneCompiler::declareObject(const Json& object, int scope, int depth, int& objects, int& components) {
    if (depth > kMaxDepth)
        fail(object, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    std::array<const Json*, kObjectKeyCount> members;
    checkKeys(object, kObjectKeys, members);
    PrefabGuard inPrefab(*this, object, members[kObjectMark]);
    Declared self;
    self.kind = Declared::Kind::Object;
    self.scope = scope;
    self.slot = objects++;
    self.node = &object;
    objectSlots_.found.emplace_back(&object, self.slot);

    if (const Json* list = members[kObjectComponents]) {
        if (!list->is_array()) fail(*list, "wrong type: expected a list, got " + describe(*list));
        // All components are added before any child is visited; otherwise those of the children
        // would fall inside this object's range.
        self.firstComponent = static_cast<int>(declaredComponents_.size());
        self.componentCount = static_cast<int>(list->size());
        for (const Json& c : *list) {
            std::array<const Json*, kComponentKeyCount> keys;
            checkKeys(c, kComponentKeys, keys);
            const TypeInfo& type = componentClass(c, keys[kComponentClass]);
            const int slot = components++;
            // Two records are kept: by node, for compiling the component itself, and in the
            // object's range, for references that name the object and mean one of its components.
            componentSlots_.found.emplace_back(&c, ComponentSlot{slot, &type});
            declaredComponents_.emplace_back(slot, &type);
            // The id is optional. A component without one still has a slot and can be reached
            // through its object.
            if (const Json* id = keys[kComponentId]) {
                if (!id->is_string()) fail(*id, "wrong type: expected a text, got " + describe(*id));
                declare(id->get_ref<const std::string&>(),
                        {Declared::Kind::Component, scope, slot, &type, false, 0, 0, &c});
            }
        }
    }
    if (const Json* id = members[kObjectId]) {
        if (!id->is_string()) fail(*id, "wrong type: expected a text, got " + describe(*id));
        // The entry is handed over only now, when its range of components is known.
        declare(id->get_ref<const std::string&>(), std::move(self));
    }
    if (const Json* children = members[kObjectChildren]) {
        if (!children->is_array()) fail(*children, "wrong type: expected a list, got " + describe(*children));
        for (const Json& child : *children) declareObject(child, scope, depth + 1, objects, components);
    }
}

// Finds the class by name and refuses what a scene cannot create: asset classes, and registered
// classes without a factory. Later code can therefore call createComponent without a test.
const TypeInfo& SceneCompiler::componentClass(const Json& component, const Json* cls) const {
    if (!cls || !cls->is_string()) fail(component, "/class", "a component needs a class name");
    const std::string& name = cls->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::find(name);
    if (!type) fail(component, "/class", "unknown class " + inQuotes(name));
    if (type->isAsset || !type->createComponent)
        fail(component, "/class", "class " + name + " is not a component that a scene can create");
    return *type;
}

const TypeInfo& SceneCompiler::assetClass(const Json& asset, const Json* cls) const {
    if (!cls || !cls->is_string()) fail(asset, "/class", "an asset needs a class");
    const std::string& name = cls->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::find(name);
    if (!type) fail(asset, "/class", "unknown class " + inQuotes(name));
    if (!type->isAsset || !type->createAsset)
        fail(asset, "/class", "class " + name + " is not an asset that a scene can create");
    return *type;
}

// ---------------------------------------------------------------- second pass

ObjectPlan SceneCompiler::compileObject(const Json& object, int scope, int depth) {
    std::array<const Json*, kObjectKeyCount> members;
    checkKeys(object, kObjectKeys, members);  // checked in the first pass: this only finds them
    // Must be in place before the components are compiled: lookup reads the prefab scopes to
    // decide which object an id inside a copy means.
    PrefabGuard inPrefab(*this, object, members[kObjectMark]);
    ObjectPlan plan;
    const int* slot = objectSlots_.take(object);
    if (!slot) fail(object, "the object was not seen when the ids were collected");
    plan.slot = *slot;
    // An absent member leaves the target alone, so the plan's default stays in force.
    auto text = [&](ObjectKey key, std::string& into) {
        const Json* value = members[key];
        if (!value) return;
        if (!value->is_string()) fail(*value, "wrong type: expected a text, got " + describe(*value));
        into = value->get<std::string>();
    };
    auto vector3 = [&](ObjectKey key, Vec3& into) {
        // Runs the writer at once on the plan instead of keeping it, which reuses the checks made
        // for vector fields. An empty scope is enough, since a vector refers to nothing.
        if (const Json* value = members[key]) compileScalar(fieldTypeOf<Vec3>(), *value)(&into, BuildScope{});
    };
    // The name an object has when the file gives none.
    plan.name = "GameObject";
    text(kObjectName, plan.name);
    text(kObjectTag, plan.tag);
    if (const Json* active = members[kObjectActive]) {
        if (!active->is_boolean()) fail(*active, "wrong type: expected a boolean, got " + describe(*active));
        plan.active = active->get<bool>();
    }
    vector3(kObjectPosition, plan.position);
    vector3(kObjectRotation, plan.rotation);
    vector3(kObjectScale, plan.scale);
    if (const Json* list = members[kObjectComponents]) {
        plan.components.reserve(list->size());
        for (const Json& c : *list) plan.components.push_back(compileComponent(c, scope));
    }
    if (const Json* list = members[kObjectChildren]) {
        plan.children.reserve(list->size());
        for (const Json& child : *list) plan.children.push_back(compileObject(child, scope, depth + 1));
    }
    return plan;
}

// Takes type and slot from the first pass rather than looking the class up again. The take must
// happen exactly once per component and in file order to stay in step with the records.
ComponentPlan SceneCompiler::compileComponent(const Json& component, int scope) {
    ComponentPlan plan;
    const ComponentSlot* found = componentSlots_.take(component);
    if (!found) fail(component, "the component was not seen when the ids were collected");
    plan.type = found->type;
    plan.slot = found->slot;
    std::array<const Json*, kComponentKeyCount> keys;
    checkKeys(component, kComponentKeys, keys);  // checked in the first pass: this only finds them
    if (const Json* enabled = keys[kComponentEnabled]) {
        if (!enabled->is_boolean())
            fail(*enabled, "wrong type: expected a boolean, got " + describe(*enabled));
        plan.enabled = enabled->get<bool>();
    }
    if (const Json* fields = keys[kComponentFields])
        plan.values = compileFields(*plan.type, *fields, scope, 0);
    return plan;
}

// Serves both the scene's asset list and assets written inside a field. The latter were not seen
// by the first pass, so keys and class are checked here; an id on them only serves as a name and
// cannot be referred to.
AssetPlan SceneCompiler::compileAsset(const Json& asset, int scope, int depth) {
    std::array<const Json*, kAssetKeyCount> keys;
    checkKeys(asset, kAssetKeys, keys);
    AssetPlan plan;
    plan.type = &assetClass(asset, keys[kAssetClass]);
    const Json* id = keys[kAssetId];
    // An explicit name wins over the id; with neither, the name keeps the plan's default.
    if (const Json* shown = keys[kAssetName]) {
        if (!shown->is_string()) fail(*shown, "wrong type: expected a text, got " + describe(*shown));
        plan.name = shown->get<std::string>();
    } else if (id && id->is_string()) {
        plan.name = id->get<std::string>();
    }
    if (const Json* fields = keys[kAssetFields])
        plan.values = compileFields(*plan.type, *fields, scope, depth);
    return plan;
}

// Pairs each field written in the file with a writer for its value. Fields not mentioned get no
// entry and keep what the class's own construction gave them.
std::vector<FieldValue> SceneCompiler::compileFields(const TypeInfo& type, const Json& fields, int scope,
                                                     int depth) {
    if (!fields.is_object())
        fail(fields, "wrong type: expected an object of fields, got " + describe(fields));
    std::vector<FieldValue> values;
    values.reserve(fields.size());
    for (const auto& [name, value] : fields.get_ref<const Json::object_t&>()) {
        const FieldInfo* field = type.field(name);
        if (!field) fail(value, "class " + type.name + " has no field " + inQuotes(name));
        values.push_back({field, compileValue(*field->type, value, scope, depth)});
    }
    return values;
}

// Chooses the compiler for a value by the kind of its field. Depth grows by one for each list or
// asset written in place, which bounds the recursion between these methods.
ValueWriter SceneCompiler::compileValue(const FieldType& type, const Json& value, int scope, int depth) {
    if (depth > kMaxDepth) fail(value, "values are nested more than " + std::to_string(kMaxDepth) + " deep");
    switch (type.kind) {
        case FieldKind::Object:
            return compileObjectRef(value, scope);
        case FieldKind::Component:
            return compileComponentRef(type, value, scope);
        case FieldKind::Asset:
            return compileAssetRef(type, value, scope, depth);
        case FieldKind::Binding:
            return compileBinding(value, scope);
        case FieldKind::Array:
            return compileArray(type, value, scope, depth);
        default:
            return compileScalar(type, value);
    }
}

int SceneCompiler::intValue(const Json& value, std::string_view what) const {
    if (!value.is_number_integer())
        fail(value, "wrong type: expected " + std::string(what) + ", got " + describe(value));
    // Unsigned numbers are compared as such, because reading them as int64_t first could wrap:
    // 18446744073709551615 would become -1 and pass. 3000000000 is above 2147483647 and fails
    // here, while -2147483648 just fits.
    if (value.is_number_unsigned()
            ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
            : (value.get<int64_t>() < std::numeric_limits<int>::min() ||
               value.get<int64_t>() > std::numeric_limits<int>::max()))
        fail(value, "value out of range: " + value.dump() + " does not fit an int");
    return static_cast<int>(value.get<int64_t>());
}

double SceneCompiler::doubleValue(const Json& value, std::string_view what) const {
    if (!value.is_number())
        fail(value, "wrong type: expected " + std::string(what) + ", got " + describe(value));
    const double d = value.get<double>();
    if (!std::isfinite(d)) fail(value, "value out of range: " + value.dump() + " is not a finite number");
    return d;
}

// Integers are accepted too. The finite test comes after narrowing: 1e39 is a good double but
// infinite as a float, so it is refused, while a loss of precision passes silently.
float SceneCompiler::floatValue(const Json& value, std::string_view what) const {
    if (!value.is_number())
        fail(value, "wrong type: expected " + std::string(what) + ", got " + describe(value));
    const double d = value.get<double>();
    if (!std::isfinite(static_cast<float>(d)))
        fail(value, "value out of range: " + value.dump() + " does not fit a float");
    return static_cast<float>(d);
}

// Compiles the kinds that refer to nothing else. All checks happen now, so the writer returned
// only stores a value.
ValueWriter SceneCompiler::compileScalar(const FieldType& type, const Json& value) {
    // Vectors and colours: two to four numbers, read without a heap buffer.
    auto numbers = [&](size_t least, size_t most) {
        if (!value.is_array() || value.size() < least || value.size() > most)
            fail(value, "wrong type: expected " + type.name + " as a list of " + std::to_string(least) +
                            (least == most ? "" : " or " + std::to_string(most)) + " numbers, got " +
                            describe(value));
        // Places not given stay zero. The size was limited to four at most above, so the loop
        // cannot leave the array.
        std::array<float, 4> out{};
        for (size_t i = 0; i < value.size(); ++i) out[i] = floatValue(value[i], "a number");
        return out;
    };
    switch (type.kind) {
        case FieldKind::Int:
            return writeAs(intValue(value, "an int"));
        case FieldKind::Float:
            return writeAs(floatValue(value, "a float"));
        case FieldKind::Double:
            return writeAs(doubleValue(value, "a number"));
        case FieldKind::Bool:
            if (!value.is_boolean()) fail(value, "wrong type: expected a boolean, got " + describe(value));
            return writeAs(value.get<bool>());
        case FieldKind::String:
            if (!value.is_string()) fail(value, "wrong type: expected a text, got " + describe(value));
            return writeAs(value.get<std::string>());
        case FieldKind::Choice:
            return choiceValue(type, value);
        case FieldKind::Vec2: {
            const auto n = numbers(2, 2);
            return writeAs(Vec2(n[0], n[1]));
        }
        case FieldKind::Vec3: {
            const auto n = numbers(3, 3);
            return writeAs(Vec3(n[0], n[1], n[2]));
        }
        case FieldKind::Color: {
            const auto n = numbers(3, 4);
            // A colour of three numbers is opaque: [1, 0, 0] is stored with alpha 1. The list's
            // size decides, because a missing fourth number would otherwise read as 0.
            return writeAs(Color{n[0], n[1], n[2], value.size() == 4 ? n[3] : 1.f});
        }
        default:
            fail(value, "fields of type " + type.name + " cannot be set from a scene");
    }
}

// The text must equal one of the type's choices exactly, including case. Its position in that list
// is stored, so building needs no comparison of texts.
ValueWriter SceneCompiler::choiceValue(const FieldType& type, const Json& value) const {
    if (!value.is_string()) fail(value, "wrong type: expected " + type.name + ", got " + describe(value));
    const auto found =
        std::find(type.choices.begin(), type.choices.end(), value.get_ref<const std::string&>());
    if (found == type.choices.end())
        fail(value, "value out of range: " + value.dump() + " is not " + type.name);
    const auto index = static_cast<size_t>(found - type.choices.begin());
    // The type is held by reference, here and in the writers below, so it must outlive the
    // description.
    return [&type, index](void* field, const BuildScope&) { type.setChoice(field, index); };
}

// Resolves an id as seen from the object being compiled. In a copy with prefix "p1/", the id "gun"
// is first tried as "p1/gun". If no open copy has it, the plain id is tried, so a prefab can also
// refer to the scene around it.
const SceneCompiler::Declared& SceneCompiler::lookup(const Json& id) const {
    if (!id.is_string()) fail(id, "wrong type: expected an id (a text) or null, got " + describe(id));
    // Inside a prefab copy its own ids come first, innermost copy first; then the scene's.
    const std::string& name = id.get_ref<const std::string&>();
    for (auto scope = prefabs_.rbegin(); scope != prefabs_.rend(); ++scope) {
        // The copy's root lost its own id to the include's: if the prefab calls its root "player"
        // and the include says "p1", "player" means "p1". The empty test keeps an empty reference
        // from matching a root that has no id.
        if (!scope->rootId.empty() && name == scope->rootId) {
            scopedId_ = scope->finalId;
        } else {
            // One buffer is reused for all lookups, which avoids a new text per scope. Its content
            // is good only until the next attempt.
            scopedId_.assign(scope->prefix);
            scopedId_ += name;
        }
        if (auto found = ids_.find(scopedId_); found != ids_.end()) return found->second;
    }
    auto it = ids_.find(name);
    if (it == ids_.end()) fail(id, "reference to nothing: no id " + inQuotes(name) + " in this file");
    return it->second;
}

// A target in the same scope is found in the tables of the current build, one in the scene through
// its links. From scope 2, an id of scope 1 is refused: another template's objects exist once per
// copy, so no single one could be meant.
SceneCompiler::Target SceneCompiler::targetOf(const Declared& entry, const Json& id, int scope) const {
    if (entry.scope == scope) return {false, entry.slot};
    if (entry.scope == 0) return {true, entry.slot};
    fail(id, "reference to nothing: " + inQuotes(id.get_ref<const std::string&>()) +
                 " lies inside a template and cannot be seen from here");
}

// Only the slot is stored, since the object does not exist yet and differs for each copy of a
// template. The writer turns it into a reference during the build.
ValueWriter SceneCompiler::compileObjectRef(const Json& value, int scope) {
    if (value.is_null()) return writeAs(ObjectRef());
    const Declared& entry = lookup(value);
    if (entry.kind != Declared::Kind::Object)
        fail(value, "wrong type: expected an object, but " + inQuotes(value.get_ref<const std::string&>()) +
                        " is not one");
    const Target t = targetOf(entry, value, scope);
    return [t](void* field, const BuildScope& s) {
        *static_cast<ObjectRef*>(field) = ObjectRef(objectAt(s, t.fromScene, t.slot));
    };
}

// Type tests need an instance, not just a class, so one of each class is made on first use and
// kept for later tests. It belongs to no object of the World.
const Component& SceneCompiler::componentPrototype(const TypeInfo& type) {
    auto& slot = componentPrototypes_[&type];
    if (!slot) slot = type.createComponent();
    return *slot;
}

// Templates are handled first because they have no class to look up; they all share one prototype
// without a description.
const Asset& SceneCompiler::assetPrototype(const Declared& entry) {
    if (entry.isTemplate) {
        if (!templatePrototype_) templatePrototype_ = std::make_shared<JsonTemplate>(nullptr, 0, nullptr);
        return *templatePrototype_;
    }
    auto& slot = assetPrototypes_[entry.type];
    if (!slot) slot = entry.type->createAsset();
    return *slot;
}

// Accepts the id of a component or of an object. For an object the first component, in file order,
// that fits the field's type is meant.
ValueWriter SceneCompiler::compileComponentRef(const FieldType& type, const Json& value, int scope) {
    if (value.is_null())
        return [&type](void* field, const BuildScope&) { type.setComponent(field, nullptr); };
    const Declared& entry = lookup(value);
    const std::string& id = value.get_ref<const std::string&>();
    // No slot is negative, so -1 marks that nothing has been found.
    int slot = -1;
    if (entry.kind == Declared::Kind::Component) {
        // The cast is needed because the type test takes a pointer that is not const.
        Component& c = const_cast<Component&>(componentPrototype(*entry.type));
        if (!type.acceptsComponent(&c))
            fail(value,
                 "wrong type: expected " + type.name + ", but " + inQuotes(id) + " is a " + entry.type->name);
        slot = entry.slot;
    } else if (entry.kind == Declared::Kind::Object) {
        for (const auto& [s, cls] : componentsOf(entry)) {
            if (type.acceptsComponent(&const_cast<Component&>(componentPrototype(*cls)))) {
                slot = s;
                break;
            }
        }
        if (slot < 0)
            fail(value, "wrong type: object " + inQuotes(id) + " has no component of type " + type.name);
    } else {
        fail(value, "wrong type: expected " + type.name + ", but " + inQuotes(id) + " is an asset");
    }
    // Small enough a capture for std::function to hold without the heap.
    const bool fromScene = targetOf(entry, value, scope).fromScene;
    return [&type, slot, fromScene](void* field, const BuildScope& s) {
        type.setComponent(field, componentAt(s, fromScene, slot));
    };
}

// Takes null, an asset written in place or the id of a listed asset or template. The last two
// differ in sharing: every field naming an id holds the same asset, while one written in place is
// made anew each time its writer runs.
ValueWriter SceneCompiler::compileAssetRef(const FieldType& type, const Json& value, int scope, int depth) {
    if (value.is_null()) return [&type](void* field, const BuildScope&) { type.setAsset(field, nullptr); };
    if (value.is_object()) {
        // An asset written in place: a fresh one for every build.
        auto plan = std::make_shared<AssetPlan>(compileAsset(value, scope, depth + 1));
        // Made only to test the class against the field, then dropped, so that a wrong class is
        // reported now and not during a build.
        std::shared_ptr<Asset> probe = plan->type->createAsset();
        if (!type.acceptsAsset(probe.get()))
            fail(value, "wrong type: expected " + type.name + ", got an asset of class " + plan->type->name);
        // The plan is shared, so copying the writer does not copy the nested plans. The build's
        // scope is passed on, which lets the asset's own fields refer to objects of the copy being
        // built.
        return [&type, plan](void* field, const BuildScope& s) {
            std::shared_ptr<Asset> asset = plan->type->createAsset();
            asset->name = plan->name;
            void* self = plan->type->assetSelf(asset.get());
            for (const FieldValue& v : plan->values) v.write(v.field->address(self), s);
            type.setAsset(field, std::move(asset));
        };
    }
    const Declared& entry = lookup(value);
    const std::string& id = value.get_ref<const std::string&>();
    // lookup fails on anything but a text, so the id can be read as one by now.
    if (entry.kind != Declared::Kind::Asset)
        fail(value, "wrong type: expected " + type.name + ", but " + inQuotes(id) + " is not an asset");
    if (!type.acceptsAsset(&assetPrototype(entry)))
        fail(value, "wrong type: expected " + type.name + ", but " + inQuotes(id) + " is a " +
                        (entry.isTemplate ? std::string("template") : entry.type->name));
    // No scope check is needed, because assets and templates are visible from the scene and from
    // all templates alike.
    const int slot = entry.slot;
    return [&type, slot](void* field, const BuildScope& s) { type.setAsset(field, assetAt(s, slot)); };
}

// Checks target, operation and argument together, so that a finished binding lacks only the
// address of its component. That address is filled in by the writer for each build.
ValueWriter SceneCompiler::compileBinding(const Json& value, int scope) {
    if (value.is_null()) return writeAs(Binding());
    checkKeys(value, {"target", "operation", "argument"});
    const Json* target = jsonMember(value, "target");
    const Json* operation = jsonMember(value, "operation");
    if (!target) fail(value, "/target", "a binding needs a target");
    if (!operation || !operation->is_string()) fail(value, "/operation", "a binding needs an operation name");
    // A null target is refused here, since lookup accepts only texts; to leave a field unbound the
    // whole binding must be null.
    const Declared& entry = lookup(*target);
    const std::string& id = target->get_ref<const std::string&>();
    const std::string& opName = operation->get_ref<const std::string&>();

    // The target is a component, or an object whose first component with that operation is meant.
    int slot = -1;
    const OperationInfo* op = nullptr;
    if (entry.kind == Declared::Kind::Component) {
        op = entry.type->operation(opName);
        if (!op) fail(*operation, "class " + entry.type->name + " has no operation " + inQuotes(opName));
        slot = entry.slot;
    } else if (entry.kind == Declared::Kind::Object) {
        for (const auto& [s, cls] : componentsOf(entry)) {
            // The assignment inside the condition is intended: op keeps the operation found, and
            // is null again after a component without it.
            if ((op = cls->operation(opName))) {
                slot = s;
                break;
            }
        }
        if (!op)
            fail(*operation,
                 "no component of object " + inQuotes(id) + " has an operation " + inQuotes(opName));
    } else {
        fail(*target,
             "wrong type: a binding targets a component or an object, but " + inQuotes(id) + " is an asset");
    }

    Binding binding;
    binding.operation = op;
    const Json* arg = jsonMember(value, "argument");
    // The text "event" passes on the value the event carries instead of a fixed one. It is tested
    // before the other kinds because an operation taking an int or a bool may use it as well.
    if (arg && arg->is_string() && arg->get_ref<const std::string&>() == "event") {
        if (op->arg == ArgKind::None)
            fail(*arg, "argument of the wrong kind: " + opName + " takes no argument");
        binding.useEventValue = true;
    } else if (op->arg == ArgKind::None || op->arg == ArgKind::Pointer) {
        // These kinds take no argument from the file. A pointer event exists only when the event
        // happens, so its value is always passed on, even without the word "event".
        if (arg)
            fail(*arg, std::string("argument of the wrong kind: ") + opName + " takes " +
                           argKindName(op->arg) + ", got " + describe(*arg));
        binding.useEventValue = op->arg == ArgKind::Pointer;
    } else {
        if (!arg)
            fail(value, "/argument",
                 std::string("argument of the wrong kind: ") + opName + " takes " + argKindName(op->arg) +
                     ", but none is given");
        // Names the expected kind and the operation in one phrase, as in "an int for setLevel".
        const std::string what = std::string(argKindName(op->arg)) + " for " + opName;
        try {
            if (op->arg == ArgKind::Int) binding.argument = OpArg::ofInt(intValue(*arg, what));
            if (op->arg == ArgKind::Float) binding.argument = OpArg::ofFloat(floatValue(*arg, what));
            if (op->arg == ArgKind::Bool) {
                if (!arg->is_boolean())
                    fail(*arg, "wrong type: expected " + what + ", got " + describe(*arg));
                binding.argument = OpArg::ofBool(arg->get<bool>());
            }
        } catch (LoadError& e) {
            // Gives the number and bool faults the heading of the other argument faults by
            // replacing the text before the first colon. "value out of range: 3000000000 does not
            // fit an int" becomes "argument of the wrong kind: 3000000000 does not fit an int".
            // Catching by reference makes the plain throw pass on the changed error.
            e.reason.replace(0, e.reason.find(':'), "argument of the wrong kind");
            throw;
        }
    }
    const Target t = targetOf(entry, *target, scope);
    // When the target is an object, its own slot is the object's, so the slot of the component
    // chosen above must be used. Only the choice between build and scene is taken from the target,
    // as a component shares the scope of its object.
    const int finalSlot = slot;
    // The binding is copied for each write, so that the stored one stays without a target and
    // every copy of a template is bound to its own component.
    return [binding, t, finalSlot](void* field, const BuildScope& s) {
        Binding b = binding;
        b.target = Ref<Component>(componentAt(s, t.fromScene, finalSlot));
        *static_cast<Binding*>(field) = b;
    };
}

// Each element gets a writer of its own, so lists of references, assets or further lists work like
// single fields. One faulty element refuses the whole list.
ValueWriter SceneCompiler::compileArray(const FieldType& type, const Json& value, int scope, int depth) {
    if (!value.is_array())
        fail(value, "wrong type: expected " + type.name + " as a list, got " + describe(value));
    std::vector<ValueWriter> elements;
    elements.reserve(value.size());
    for (const Json& element : value)
        elements.push_back(compileValue(*type.element, element, scope, depth + 1));
    return [&type, elements = std::move(elements)](void* field, const BuildScope& s) {
        // The size is set first, since the address of an element exists only afterwards and
        // growing the list later could move it. An empty list in the file empties the field,
        // replacing any default elements.
        type.resize(field, elements.size());
        for (size_t i = 0; i < elements.size(); ++i) elements[i](type.at(field, i), s);
    };
}

}  // namespace engine
