#include "engine/scene/SceneCompiler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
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
    const size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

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

std::shared_ptr<Asset> assetAt(const BuildScope& scope, int slot) {
    if (!scope.scene || slot >= static_cast<int>(scope.scene->assets.size())) return nullptr;
    return scope.scene->assets[slot];
}

template <class T>
ValueWriter writeAs(T value) {
    return [value](void* field, const BuildScope&) { *static_cast<T*>(field) = value; };
}

}  // namespace

std::shared_ptr<const SceneDescription> SceneCompiler::compile(std::string_view text, const std::string& file,
                                                               LoadError& error,
                                                               const std::filesystem::path& prefabFolder) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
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
        PrefabExpander(prefabFolder, file).expandScene(root);
        SceneCompiler compiler(file);
        compiler.compileRoot(root, *out);
    } catch (const LoadError& e) {
        error = e;
        return nullptr;
    }
    return out;
}

void SceneCompiler::fail(const std::string& path, const std::string& reason) const {
    const std::string where =
        prefabs_.empty() ? reason : reason + " (in prefab " + prefabs_.back().name + ")";
    throw LoadError{file_, path.empty() ? "/" : path, where};
}

SceneCompiler::PrefabGuard::PrefabGuard(SceneCompiler& compiler, const Json& object) : compiler_(compiler) {
    if (!object.is_object()) return;
    const auto found = object.find(PrefabExpander::kMarkKey);
    if (found == object.end()) return;
    // The expander wrote the mark: the scene's own objects at an include first step out of the
    // copies they stand in, then a copy's root enters its own.
    const Json& mark = *found;
    for (int n = mark.value("leaves", 0); n > 0 && !compiler_.prefabs_.empty(); --n) {
        left_.push_back(std::move(compiler_.prefabs_.back()));
        compiler_.prefabs_.pop_back();
    }
    if (!mark.contains("prefix")) return;
    compiler_.prefabs_.push_back({mark.value("name", std::string()), mark.value("prefix", std::string()),
                                  mark.value("root", std::string()), object.value("id", std::string())});
    entered_ = true;
}

SceneCompiler::PrefabGuard::~PrefabGuard() {
    if (entered_) compiler_.prefabs_.pop_back();
    for (auto scope = left_.rbegin(); scope != left_.rend(); ++scope)
        compiler_.prefabs_.push_back(std::move(*scope));
}

void SceneCompiler::checkKeys(const Json& object, const std::string& path,
                              std::initializer_list<std::string_view> keys) const {
    if (!object.is_object()) fail(path, "expected an object, got " + describe(object));
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view k : keys) known = known || k == key;
        if (!known) fail(path + "/" + key, "unknown key " + inQuotes(key));
    }
}

void SceneCompiler::compileRoot(const Json& root, SceneDescription& out) {
    checkKeys(root, "", {"name", "objects", "assets", "templates"});
    if (root.contains("name")) {
        if (!root["name"].is_string())
            fail("/name", "wrong type: expected a text, got " + describe(root["name"]));
        out.name = root["name"].get<std::string>();
    }
    for (const char* list : {"objects", "assets", "templates"})
        if (root.contains(list) && !root[list].is_array())
            fail(std::string("/") + list, "wrong type: expected a list, got " + describe(root[list]));

    // First pass: every id and slot, so that references may point forward.
    declareAssets(root);
    int objects = 0, components = 0;
    const Json empty = Json::array();
    const Json& objectList = root.contains("objects") ? root["objects"] : empty;
    for (size_t i = 0; i < objectList.size(); ++i)
        declareObject(objectList[i], "/objects/" + std::to_string(i), 0, 0, objects, components);
    out.objectCount = objects;
    out.componentCount = components;
    const Json& templateList = root.contains("templates") ? root["templates"] : empty;
    std::vector<std::pair<int, int>> templateCounts;
    for (size_t k = 0; k < templateList.size(); ++k) {
        const std::string path = "/templates/" + std::to_string(k);
        int tObjects = 0, tComponents = 0;
        declareObject(templateList[k]["object"], path + "/object", static_cast<int>(k) + 1, 0, tObjects,
                      tComponents);
        templateCounts.emplace_back(tObjects, tComponents);
    }

    // Second pass: the plans, with every value checked.
    for (size_t i = 0; i < objectList.size(); ++i)
        out.objects.push_back(compileObject(objectList[i], "/objects/" + std::to_string(i), 0, 0));
    const Json& assetList = root.contains("assets") ? root["assets"] : empty;
    for (size_t i = 0; i < assetList.size(); ++i)
        out.assets.push_back(compileAsset(assetList[i], "/assets/" + std::to_string(i), 0, 0));
    for (size_t k = 0; k < templateList.size(); ++k) {
        const std::string path = "/templates/" + std::to_string(k);
        TemplateSpec t;
        t.name = templateList[k]["id"].get<std::string>();
        t.root = compileObject(templateList[k]["object"], path + "/object", static_cast<int>(k) + 1, 0);
        t.objectCount = templateCounts[k].first;
        t.componentCount = templateCounts[k].second;
        out.templates.push_back(std::move(t));
    }
}

// ---------------------------------------------------------------- first pass

void SceneCompiler::declare(const std::string& id, Declared entry) {
    if (id.empty()) fail(entry.path + "/id", "an id must not be empty");
    auto [it, inserted] = ids_.emplace(id, entry);
    if (!inserted)
        fail(entry.path + "/id", "duplicate id " + inQuotes(id) + " (first used at " + it->second.path + ")");
}

void SceneCompiler::declareAssets(const Json& root) {
    const Json empty = Json::array();
    const Json& assets = root.contains("assets") ? root["assets"] : empty;
    const Json& templates = root.contains("templates") ? root["templates"] : empty;
    for (size_t i = 0; i < assets.size(); ++i) {
        const std::string path = "/assets/" + std::to_string(i);
        const Json& a = assets[i];
        checkKeys(a, path, {"id", "class", "name", "fields"});
        if (!a.contains("id") || !a["id"].is_string()) fail(path + "/id", "an asset needs a text id");
        if (!a.contains("class") || !a["class"].is_string()) fail(path + "/class", "an asset needs a class");
        const TypeInfo* type = TypeRegistry::find(a["class"].get<std::string>());
        if (!type) fail(path + "/class", "unknown class " + inQuotes(a["class"].get<std::string>()));
        if (!type->isAsset || !type->createAsset)
            fail(path + "/class", "class " + type->name + " is not an asset that a scene can create");
        Declared d;
        d.kind = Declared::Kind::Asset;
        d.slot = assetCount_++;
        d.type = type;
        d.path = path;
        declare(a["id"].get<std::string>(), d);
    }
    for (size_t k = 0; k < templates.size(); ++k) {
        const std::string path = "/templates/" + std::to_string(k);
        const Json& t = templates[k];
        checkKeys(t, path, {"id", "object"});
        if (!t.contains("id") || !t["id"].is_string()) fail(path + "/id", "a template needs a text id");
        if (!t.contains("object")) fail(path + "/object", "a template needs an object");
        Declared d;
        d.kind = Declared::Kind::Asset;
        d.slot = assetCount_++;
        d.isTemplate = true;
        d.path = path;
        declare(t["id"].get<std::string>(), d);
    }
}

void SceneCompiler::declareObject(const Json& object, const std::string& path, int scope, int depth,
                                  int& objects, int& components) {
    if (depth > kMaxDepth) fail(path, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    checkKeys(object, path,
              {"id", "name", "tag", "active", "position", "rotation", "scale", "components", "children",
               PrefabExpander::kMarkKey});
    PrefabGuard inPrefab(*this, object);
    Declared self;
    self.kind = Declared::Kind::Object;
    self.scope = scope;
    self.slot = objects++;
    self.path = path;
    objectSlots_[&object] = self.slot;

    if (object.contains("components")) {
        const Json& list = object["components"];
        if (!list.is_array())
            fail(path + "/components", "wrong type: expected a list, got " + describe(list));
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string cPath = path + "/components/" + std::to_string(i);
            const Json& c = list[i];
            checkKeys(c, cPath, {"id", "class", "enabled", "fields"});
            const TypeInfo& type = componentClass(c, cPath);
            const int slot = components++;
            componentSlots_[&c] = slot;
            self.components.emplace_back(slot, &type);
            if (c.contains("id")) {
                if (!c["id"].is_string())
                    fail(cPath + "/id", "wrong type: expected a text, got " + describe(c["id"]));
                declare(c["id"].get<std::string>(),
                        {Declared::Kind::Component, scope, slot, &type, false, {}, cPath});
            }
        }
    }
    if (object.contains("id")) {
        if (!object["id"].is_string())
            fail(path + "/id", "wrong type: expected a text, got " + describe(object["id"]));
        declare(object["id"].get<std::string>(), self);
    }
    if (object.contains("children")) {
        const Json& list = object["children"];
        if (!list.is_array()) fail(path + "/children", "wrong type: expected a list, got " + describe(list));
        for (size_t i = 0; i < list.size(); ++i)
            declareObject(list[i], path + "/children/" + std::to_string(i), scope, depth + 1, objects,
                          components);
    }
}

const TypeInfo& SceneCompiler::componentClass(const Json& component, const std::string& path) const {
    if (!component.contains("class") || !component["class"].is_string())
        fail(path + "/class", "a component needs a class name");
    const std::string name = component["class"].get<std::string>();
    const TypeInfo* type = TypeRegistry::find(name);
    if (!type) fail(path + "/class", "unknown class " + inQuotes(name));
    if (type->isAsset || !type->createComponent)
        fail(path + "/class", "class " + name + " is not a component that a scene can create");
    return *type;
}

// ---------------------------------------------------------------- second pass

ObjectSpec SceneCompiler::compileObject(const Json& object, const std::string& path, int scope, int depth) {
    PrefabGuard inPrefab(*this, object);
    ObjectSpec plan;
    plan.slot = objectSlots_.at(&object);
    auto text = [&](const char* key, std::string& into) {
        if (!object.contains(key)) return;
        if (!object[key].is_string())
            fail(path + "/" + key, "wrong type: expected a text, got " + describe(object[key]));
        into = object[key].get<std::string>();
    };
    auto vector3 = [&](const char* key, Vec3& into) {
        if (!object.contains(key)) return;
        compileScalar(fieldTypeOf<Vec3>(), object[key], path + "/" + key)(&into, BuildScope{});
    };
    plan.name = "GameObject";
    text("name", plan.name);
    text("tag", plan.tag);
    if (object.contains("active")) {
        if (!object["active"].is_boolean())
            fail(path + "/active", "wrong type: expected a boolean, got " + describe(object["active"]));
        plan.active = object["active"].get<bool>();
    }
    vector3("position", plan.position);
    vector3("rotation", plan.rotation);
    vector3("scale", plan.scale);
    if (object.contains("components")) {
        const Json& list = object["components"];
        for (size_t i = 0; i < list.size(); ++i)
            plan.components.push_back(
                compileComponent(list[i], path + "/components/" + std::to_string(i), scope));
    }
    if (object.contains("children")) {
        const Json& list = object["children"];
        for (size_t i = 0; i < list.size(); ++i)
            plan.children.push_back(
                compileObject(list[i], path + "/children/" + std::to_string(i), scope, depth + 1));
    }
    return plan;
}

ComponentSpec SceneCompiler::compileComponent(const Json& component, const std::string& path, int scope) {
    ComponentSpec plan;
    plan.type = &componentClass(component, path);
    plan.slot = componentSlots_.at(&component);
    if (component.contains("enabled")) {
        if (!component["enabled"].is_boolean())
            fail(path + "/enabled", "wrong type: expected a boolean, got " + describe(component["enabled"]));
        plan.enabled = component["enabled"].get<bool>();
    }
    if (component.contains("fields"))
        plan.values = compileFields(*plan.type, component["fields"], path + "/fields", scope, 0);
    return plan;
}

AssetSpec SceneCompiler::compileAsset(const Json& asset, const std::string& path, int scope, int depth) {
    checkKeys(asset, path, {"id", "class", "name", "fields"});
    if (!asset.contains("class") || !asset["class"].is_string())
        fail(path + "/class", "an asset needs a class");
    AssetSpec plan;
    const std::string name = asset["class"].get<std::string>();
    plan.type = TypeRegistry::find(name);
    if (!plan.type) fail(path + "/class", "unknown class " + inQuotes(name));
    if (!plan.type->isAsset || !plan.type->createAsset)
        fail(path + "/class", "class " + name + " is not an asset that a scene can create");
    if (asset.contains("name")) {
        if (!asset["name"].is_string())
            fail(path + "/name", "wrong type: expected a text, got " + describe(asset["name"]));
        plan.name = asset["name"].get<std::string>();
    } else if (asset.contains("id") && asset["id"].is_string()) {
        plan.name = asset["id"].get<std::string>();
    }
    if (asset.contains("fields"))
        plan.values = compileFields(*plan.type, asset["fields"], path + "/fields", scope, depth);
    return plan;
}

std::vector<FieldValue> SceneCompiler::compileFields(const TypeInfo& type, const Json& fields,
                                                     const std::string& path, int scope, int depth) {
    if (!fields.is_object()) fail(path, "wrong type: expected an object of fields, got " + describe(fields));
    std::vector<FieldValue> values;
    for (const auto& [name, value] : fields.items()) {
        const std::string fieldPath = path + "/" + name;
        const FieldInfo* field = type.field(name);
        if (!field) fail(fieldPath, "class " + type.name + " has no field " + inQuotes(name));
        values.push_back({field, compileValue(*field->type, value, fieldPath, scope, depth)});
    }
    return values;
}

ValueWriter SceneCompiler::compileValue(const FieldType& type, const Json& value, const std::string& path,
                                        int scope, int depth) {
    if (depth > kMaxDepth) fail(path, "values are nested more than " + std::to_string(kMaxDepth) + " deep");
    switch (type.kind) {
        case FieldKind::Object:
            return compileObjectRef(value, path, scope);
        case FieldKind::Component:
            return compileComponentRef(type, value, path, scope);
        case FieldKind::Asset:
            return compileAssetRef(type, value, path, scope, depth);
        case FieldKind::Binding:
            return compileBinding(value, path, scope);
        case FieldKind::Array:
            return compileArray(type, value, path, scope, depth);
        default:
            return compileScalar(type, value, path);
    }
}

int SceneCompiler::intValue(const Json& value, const std::string& path, const std::string& what) const {
    if (!value.is_number_integer()) fail(path, "wrong type: expected " + what + ", got " + describe(value));
    if (value.is_number_unsigned()
            ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
            : (value.get<int64_t>() < std::numeric_limits<int>::min() ||
               value.get<int64_t>() > std::numeric_limits<int>::max()))
        fail(path, "value out of range: " + value.dump() + " does not fit an int");
    return static_cast<int>(value.get<int64_t>());
}

double SceneCompiler::doubleValue(const Json& value, const std::string& path, const std::string& what) const {
    if (!value.is_number()) fail(path, "wrong type: expected " + what + ", got " + describe(value));
    const double d = value.get<double>();
    if (!std::isfinite(d)) fail(path, "value out of range: " + value.dump() + " is not a finite number");
    return d;
}

float SceneCompiler::floatValue(const Json& value, const std::string& path, const std::string& what) const {
    if (!value.is_number()) fail(path, "wrong type: expected " + what + ", got " + describe(value));
    const double d = value.get<double>();
    if (!std::isfinite(static_cast<float>(d)))
        fail(path, "value out of range: " + value.dump() + " does not fit a float");
    return static_cast<float>(d);
}

ValueWriter SceneCompiler::compileScalar(const FieldType& type, const Json& value, const std::string& path) {
    auto numbers = [&](size_t least, size_t most) {
        if (!value.is_array() || value.size() < least || value.size() > most)
            fail(path, "wrong type: expected " + type.name + " as a list of " + std::to_string(least) +
                           (least == most ? "" : " or " + std::to_string(most)) + " numbers, got " +
                           describe(value));
        std::vector<float> out;
        for (size_t i = 0; i < value.size(); ++i)
            out.push_back(floatValue(value[i], path + "/" + std::to_string(i), "a number"));
        return out;
    };
    switch (type.kind) {
        case FieldKind::Int:
            return writeAs(intValue(value, path, "an int"));
        case FieldKind::Float:
            return writeAs(floatValue(value, path, "a float"));
        case FieldKind::Double:
            return writeAs(doubleValue(value, path, "a number"));
        case FieldKind::Bool:
            if (!value.is_boolean()) fail(path, "wrong type: expected a boolean, got " + describe(value));
            return writeAs(value.get<bool>());
        case FieldKind::String:
            if (!value.is_string()) fail(path, "wrong type: expected a text, got " + describe(value));
            return writeAs(value.get<std::string>());
        case FieldKind::Choice:
            return choiceValue(type, value, path);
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
            return writeAs(Color{n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.f});
        }
        default:
            fail(path, "fields of type " + type.name + " cannot be set from a scene");
    }
}

ValueWriter SceneCompiler::choiceValue(const FieldType& type, const Json& value,
                                       const std::string& path) const {
    if (!value.is_string()) fail(path, "wrong type: expected " + type.name + ", got " + describe(value));
    const auto found = std::find(type.choices.begin(), type.choices.end(), value.get<std::string>());
    if (found == type.choices.end())
        fail(path, "value out of range: " + value.dump() + " is not " + type.name);
    const auto index = static_cast<size_t>(found - type.choices.begin());
    return [&type, index](void* field, const BuildScope&) { type.setChoice(field, index); };
}

const SceneCompiler::Declared& SceneCompiler::lookup(const Json& id, const std::string& path) const {
    if (!id.is_string()) fail(path, "wrong type: expected an id (a text) or null, got " + describe(id));
    // Inside a prefab copy its own ids come first, innermost copy first; then the scene's.
    const std::string& name = id.get_ref<const std::string&>();
    for (auto scope = prefabs_.rbegin(); scope != prefabs_.rend(); ++scope) {
        const std::string own =
            !scope->rootId.empty() && name == scope->rootId ? scope->finalId : scope->prefix + name;
        if (auto found = ids_.find(own); found != ids_.end()) return found->second;
    }
    auto it = ids_.find(name);
    if (it == ids_.end())
        fail(path, "reference to nothing: no id " + inQuotes(id.get<std::string>()) + " in this file");
    return it->second;
}

SceneCompiler::Target SceneCompiler::targetOf(const Declared& entry, const std::string& id, int scope,
                                              const std::string& path) const {
    if (entry.scope == scope) return {false, entry.slot};
    if (entry.scope == 0) return {true, entry.slot};
    fail(path,
         "reference to nothing: " + inQuotes(id) + " lies inside a template and cannot be seen from here");
}

ValueWriter SceneCompiler::compileObjectRef(const Json& value, const std::string& path, int scope) {
    if (value.is_null()) return writeAs(ObjectRef());
    const Declared& entry = lookup(value, path);
    if (entry.kind != Declared::Kind::Object)
        fail(path,
             "wrong type: expected an object, but " + inQuotes(value.get<std::string>()) + " is not one");
    const Target t = targetOf(entry, value.get<std::string>(), scope, path);
    return [t](void* field, const BuildScope& s) {
        *static_cast<ObjectRef*>(field) = ObjectRef(objectAt(s, t.fromScene, t.slot));
    };
}

const Component& SceneCompiler::componentPrototype(const TypeInfo& type) {
    auto& slot = componentPrototypes_[&type];
    if (!slot) slot = type.createComponent();
    return *slot;
}

const Asset& SceneCompiler::assetPrototype(const Declared& entry) {
    if (entry.isTemplate) {
        if (!templatePrototype_) templatePrototype_ = std::make_shared<JsonTemplate>(nullptr, 0, nullptr);
        return *templatePrototype_;
    }
    auto& slot = assetPrototypes_[entry.type];
    if (!slot) slot = entry.type->createAsset();
    return *slot;
}

ValueWriter SceneCompiler::compileComponentRef(const FieldType& type, const Json& value,
                                               const std::string& path, int scope) {
    if (value.is_null())
        return [&type](void* field, const BuildScope&) { type.setComponent(field, nullptr); };
    const Declared& entry = lookup(value, path);
    const std::string id = value.get<std::string>();
    int slot = -1;
    if (entry.kind == Declared::Kind::Component) {
        Component& c = const_cast<Component&>(componentPrototype(*entry.type));
        if (!type.acceptsComponent(&c))
            fail(path,
                 "wrong type: expected " + type.name + ", but " + inQuotes(id) + " is a " + entry.type->name);
        slot = entry.slot;
    } else if (entry.kind == Declared::Kind::Object) {
        for (const auto& [s, cls] : entry.components) {
            if (type.acceptsComponent(&const_cast<Component&>(componentPrototype(*cls)))) {
                slot = s;
                break;
            }
        }
        if (slot < 0)
            fail(path, "wrong type: object " + inQuotes(id) + " has no component of type " + type.name);
    } else {
        fail(path, "wrong type: expected " + type.name + ", but " + inQuotes(id) + " is an asset");
    }
    const Target t = targetOf(entry, id, scope, path);
    const int finalSlot = slot;
    return [&type, t, finalSlot](void* field, const BuildScope& s) {
        type.setComponent(field, componentAt(s, t.fromScene, finalSlot));
    };
}

ValueWriter SceneCompiler::compileAssetRef(const FieldType& type, const Json& value, const std::string& path,
                                           int scope, int depth) {
    if (value.is_null()) return [&type](void* field, const BuildScope&) { type.setAsset(field, nullptr); };
    if (value.is_object()) {
        // An asset written in place: a fresh one for every build.
        auto plan = std::make_shared<AssetSpec>(compileAsset(value, path, scope, depth + 1));
        std::shared_ptr<Asset> probe = plan->type->createAsset();
        if (!type.acceptsAsset(probe.get()))
            fail(path, "wrong type: expected " + type.name + ", got an asset of class " + plan->type->name);
        return [&type, plan](void* field, const BuildScope& s) {
            std::shared_ptr<Asset> asset = plan->type->createAsset();
            asset->name = plan->name;
            void* self = plan->type->assetSelf(asset.get());
            for (const FieldValue& v : plan->values) v.write(v.field->address(self), s);
            type.setAsset(field, std::move(asset));
        };
    }
    const Declared& entry = lookup(value, path);
    const std::string id = value.get<std::string>();
    if (entry.kind != Declared::Kind::Asset)
        fail(path, "wrong type: expected " + type.name + ", but " + inQuotes(id) + " is not an asset");
    if (!type.acceptsAsset(&assetPrototype(entry)))
        fail(path, "wrong type: expected " + type.name + ", but " + inQuotes(id) + " is a " +
                       (entry.isTemplate ? std::string("template") : entry.type->name));
    const int slot = entry.slot;
    return [&type, slot](void* field, const BuildScope& s) { type.setAsset(field, assetAt(s, slot)); };
}

ValueWriter SceneCompiler::compileBinding(const Json& value, const std::string& path, int scope) {
    if (value.is_null()) return writeAs(Binding());
    checkKeys(value, path, {"target", "operation", "argument"});
    if (!value.contains("target")) fail(path + "/target", "a binding needs a target");
    if (!value.contains("operation") || !value["operation"].is_string())
        fail(path + "/operation", "a binding needs an operation name");
    const std::string targetPath = path + "/target";
    const Declared& entry = lookup(value["target"], targetPath);
    const std::string id = value["target"].get<std::string>();
    const std::string opName = value["operation"].get<std::string>();

    // The target is a component, or an object whose first component with that operation is meant.
    int slot = -1;
    const OperationInfo* op = nullptr;
    if (entry.kind == Declared::Kind::Component) {
        op = entry.type->operation(opName);
        if (!op)
            fail(path + "/operation", "class " + entry.type->name + " has no operation " + inQuotes(opName));
        slot = entry.slot;
    } else if (entry.kind == Declared::Kind::Object) {
        for (const auto& [s, cls] : entry.components) {
            if ((op = cls->operation(opName))) {
                slot = s;
                break;
            }
        }
        if (!op)
            fail(path + "/operation",
                 "no component of object " + inQuotes(id) + " has an operation " + inQuotes(opName));
    } else {
        fail(targetPath,
             "wrong type: a binding targets a component or an object, but " + inQuotes(id) + " is an asset");
    }

    Binding binding;
    binding.operation = op;
    const std::string argPath = path + "/argument";
    const bool hasArg = value.contains("argument");
    const Json& arg = hasArg ? value["argument"] : value;
    if (hasArg && arg.is_string() && arg.get<std::string>() == "event") {
        if (op->arg == ArgKind::None)
            fail(argPath, "argument of the wrong kind: " + opName + " takes no argument");
        binding.useEventValue = true;
    } else if (op->arg == ArgKind::None || op->arg == ArgKind::Pointer) {
        if (hasArg)
            fail(argPath, std::string("argument of the wrong kind: ") + opName + " takes " +
                              argKindName(op->arg) + ", got " + describe(arg));
        binding.useEventValue = op->arg == ArgKind::Pointer;
    } else {
        if (!hasArg)
            fail(argPath, std::string("argument of the wrong kind: ") + opName + " takes " +
                              argKindName(op->arg) + ", but none is given");
        const std::string what = std::string(argKindName(op->arg)) + " for " + opName;
        try {
            if (op->arg == ArgKind::Int) binding.argument = OpArg::ofInt(intValue(arg, argPath, what));
            if (op->arg == ArgKind::Float) binding.argument = OpArg::ofFloat(floatValue(arg, argPath, what));
            if (op->arg == ArgKind::Bool) {
                if (!arg.is_boolean())
                    fail(argPath, "wrong type: expected " + what + ", got " + describe(arg));
                binding.argument = OpArg::ofBool(arg.get<bool>());
            }
        } catch (LoadError& e) {
            e.reason.replace(0, e.reason.find(':'), "argument of the wrong kind");
            throw;
        }
    }
    const Target t = targetOf(entry, id, scope, targetPath);
    const int finalSlot = slot;
    return [binding, t, finalSlot](void* field, const BuildScope& s) {
        Binding b = binding;
        b.target = Ref<Component>(componentAt(s, t.fromScene, finalSlot));
        *static_cast<Binding*>(field) = b;
    };
}

ValueWriter SceneCompiler::compileArray(const FieldType& type, const Json& value, const std::string& path,
                                        int scope, int depth) {
    if (!value.is_array())
        fail(path, "wrong type: expected " + type.name + " as a list, got " + describe(value));
    std::vector<ValueWriter> elements;
    for (size_t i = 0; i < value.size(); ++i)
        elements.push_back(
            compileValue(*type.element, value[i], path + "/" + std::to_string(i), scope, depth + 1));
    return [&type, elements](void* field, const BuildScope& s) {
        type.resize(field, elements.size());
        for (size_t i = 0; i < elements.size(); ++i) elements[i](type.at(field, i), s);
    };
}

}  // namespace engine
