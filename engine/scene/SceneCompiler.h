#pragma once
// Checks the JSON of a scene file against the class registry and turns it into a
// SceneDescription. A file with a fault is refused with one LoadError.

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/SceneDescription.h"

namespace engine {

class Asset;
class Component;
struct FieldType;
struct OperationInfo;

/// Turns scene JSON into a checked description (see docs/scenes.md for the format).
class SceneCompiler {
  public:
    /// Checks the text of a scene file; returns null and fills error when it is refused.
    /// Prefab includes are read from `prefabFolder`; without one, an include is a fault.
    static std::shared_ptr<const SceneDescription> compile(std::string_view text, const std::string& file,
                                                           LoadError& error,
                                                           const std::filesystem::path& prefabFolder = {});

  private:
    using Json = nlohmann::json;

    /// A name declared by "id" somewhere in the file.
    struct Declared {
        enum class Kind { Object, Component, Asset } kind = Kind::Object;
        int scope = 0;  ///< 0 the scene, k+1 template k; assets are always 0
        int slot = 0;
        const TypeInfo* type = nullptr;  ///< class of a component or registered asset
        bool isTemplate = false;
        int firstComponent = 0, componentCount = 0;  ///< of an object: its range of declaredComponents_
        const Json* node = nullptr;                  ///< where it is declared
    };
    /// Where a reference points, as seen from the scope that holds it.
    struct Target {
        bool fromScene = false;  ///< true: a template's reference into the loaded scene
        int slot = 0;
    };

    /// The expanded prefab copy an object tree lies in: its ids carry the prefix.
    /// Its texts are the expander's mark in the document, which outlives the compiler.
    struct PrefabScope {
        std::string_view name;
        std::string_view prefix;
        std::string_view rootId;   ///< the root's id inside the prefab file
        std::string_view finalId;  ///< the include's id, which the root carries in the scene
    };
    /// Enters the prefab copy an object starts, or leaves the copies a scene object written at
    /// an include stands in, for the life of the guard.
    class PrefabGuard {
      public:
        /// mark: the object's member under the expander's mark key, or null.
        PrefabGuard(SceneCompiler& compiler, const Json& object, const Json* mark);
        ~PrefabGuard();
        PrefabGuard(const PrefabGuard&) = delete;
        PrefabGuard& operator=(const PrefabGuard&) = delete;

      private:
        SceneCompiler& compiler_;
        std::vector<PrefabScope> left_;  ///< the copies stepped out of, innermost first
        bool entered_ = false;
    };

    SceneCompiler(std::string file, const Json& root) : file_(std::move(file)), root_(root) {}

    // A fault at a node of the document, or at a key below it (below: "/id"). The node's place
    // is searched for only then, so that reading a sound file builds no paths.
    [[noreturn]] void fail(const Json& at, std::string_view below, const std::string& reason) const;
    [[noreturn]] void fail(const Json& at, const std::string& reason) const { fail(at, {}, reason); }
    std::string placeOf(const Json& node) const;
    void compileRoot(SceneDescription& out);

    // First pass: every id, every slot.
    void declareAssets();
    void declareObject(const Json& object, int scope, int depth, int& objects, int& components);
    void declare(const std::string& id, Declared entry);  ///< id: a text of the document

    // Second pass: the plans.
    ObjectPlan compileObject(const Json& object, int scope, int depth);
    ComponentPlan compileComponent(const Json& component, int scope);
    AssetPlan compileAsset(const Json& asset, int scope, int depth);
    std::vector<FieldValue> compileFields(const TypeInfo& type, const Json& fields, int scope, int depth);
    ValueWriter compileValue(const FieldType& type, const Json& value, int scope, int depth);
    ValueWriter compileScalar(const FieldType& type, const Json& value);
    ValueWriter choiceValue(const FieldType& type, const Json& value) const;
    ValueWriter compileObjectRef(const Json& value, int scope);
    ValueWriter compileComponentRef(const FieldType& type, const Json& value, int scope);
    ValueWriter compileAssetRef(const FieldType& type, const Json& value, int scope, int depth);
    ValueWriter compileBinding(const Json& value, int scope);
    ValueWriter compileArray(const FieldType& type, const Json& value, int scope, int depth);

    // Helpers.
    const Declared& lookup(const Json& id) const;
    Target targetOf(const Declared& entry, const Json& id, int scope) const;
    const TypeInfo& componentClass(const Json& component, const Json* cls) const;
    const TypeInfo& assetClass(const Json& asset, const Json* cls) const;
    const Component& componentPrototype(const TypeInfo& type);
    const Asset& assetPrototype(const Declared& entry);
    int intValue(const Json& value, std::string_view what) const;
    float floatValue(const Json& value, std::string_view what) const;
    double doubleValue(const Json& value, std::string_view what) const;
    void checkKeys(const Json& object, std::initializer_list<std::string_view> keys) const;
    /// Refuses a key not in the list (the first met, in the object's order) and puts the
    /// member under each key, or null, at the key's place in found: one walk over the object.
    void checkKeys(const Json& object, std::span<const std::string_view> keys,
                   std::span<const Json*> found) const;

    /// A component found in the first pass: its slot and class.
    struct ComponentSlot {
        int slot = 0;
        const TypeInfo* type = nullptr;
    };
    /// What the first pass found at a node, in the order it met them; the second pass meets
    /// the same nodes in the same order.
    template <class T>
    struct InOrder {
        std::vector<std::pair<const Json*, T>> found;
        size_t next = 0;
        const T* take(const Json& node);  ///< null when the first pass did not meet the node
    };
    std::span<const std::pair<int, const TypeInfo*>> componentsOf(const Declared& object) const;

    std::string file_;
    const Json& root_;
    std::vector<PrefabScope> prefabs_;  ///< the prefab copies around the object being read, innermost last
    std::unordered_map<std::string_view, Declared> ids_;               ///< keys are texts of the document
    std::vector<std::pair<int, const TypeInfo*>> declaredComponents_;  ///< slot and class, by object
    InOrder<int> objectSlots_;
    InOrder<ComponentSlot> componentSlots_;
    std::map<const TypeInfo*, std::unique_ptr<Component>> componentPrototypes_;
    std::map<const TypeInfo*, std::shared_ptr<Asset>> assetPrototypes_;
    std::shared_ptr<Asset> templatePrototype_;
    mutable std::string scopedId_;  ///< lookup's reused buffer for an id inside a prefab copy
    int assetCount_ = 0;
};

}  // namespace engine
