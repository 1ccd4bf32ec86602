#pragma once
// A scene file after checking: everything needed to build its objects, with every
// reference already resolved to a slot so that building cannot fail.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Asset;
class Component;
class GameObject;
struct FieldInfo;
struct SceneLinks;
struct TypeInfo;

/// The objects and components created so far in one build (a scene or one template copy).
struct BuildScope {
    std::vector<GameObject*> objects;    ///< by object slot of this scope
    std::vector<Component*> components;  ///< by component slot of this scope
    const SceneLinks* scene = nullptr;   ///< the loaded scene, for references out of a template
};

/// Writes one checked value into a field at the given address.
using ValueWriter = std::function<void(void* field, const BuildScope& scope)>;

/// One field value of a component or asset.
struct FieldValue {
    const FieldInfo* field = nullptr;
    ValueWriter write;
};

/// A component to create: its class, enabled flag and field values.
struct ComponentPlan {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    int slot = 0;  ///< component slot in its scope
    std::vector<FieldValue> values;
};

/// An object to create with its components and children.
struct ObjectPlan {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{0.f};
    Vec3 rotation{0.f};  ///< degrees
    Vec3 scale{1.f};
    int slot = 0;  ///< object slot in its scope
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;
};

/// An asset to create: a registered asset class with field values.
struct AssetPlan {
    const TypeInfo* type = nullptr;
    std::string name;
    std::vector<FieldValue> values;
};

/// A template for objects created at run time: one object tree with its own slots.
struct TemplatePlan {
    std::string name;
    ObjectPlan root;
    int objectCount = 0;
    int componentCount = 0;
};

/// A checked scene file.
struct SceneDescription {
    std::string file;
    std::string name;
    std::vector<ObjectPlan> objects;      ///< top-level objects
    int objectCount = 0;                  ///< object slots of the scene scope
    int componentCount = 0;               ///< component slots of the scene scope
    std::vector<AssetPlan> assets;        ///< named assets, asset slots 0..n-1
    std::vector<TemplatePlan> templates;  ///< asset slots n.. in order
};

}  // namespace engine
