#pragma once
// Objects of a scene: a name, a tag, an active flag, a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

/// One object of a scene. Created and destroyed through the World.
class GameObject {
  public:
    GameObject(World& world, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// True when the tag equals the given text exactly.
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own flag; activation runs creation steps, deactivation stops routines.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    ObjectId id() const { return id_; }
    /// A reference that reads as absent once this object is gone.
    ObjectRef ref() { return ObjectRef(this); }
    /// True once destroy was requested (the object goes at the end of the frame).
    bool destroyed() const { return destroyed_; }

    /// Adds a component; it is awoken at once when the object is active and the scene is live.
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(makeComponent<T>(std::forward<Args>(args)...)));
    }
    /// The first component of type T on this object only, or null.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !c->removed()) return t;
        return nullptr;
    }
    /// The first component of type T on this object or below it (active objects only unless asked).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every component on this object, in the order added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Recomputes active-in-hierarchy for this object and below (after a parent change).
    void refreshHierarchyActivity();

  private:
    friend class World;
    void applyActivity(bool nowActive);
    void setHierarchyFlag(bool nowActive);
    void clearActivityMarks(bool disable);

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool activityChanged_ = false;  // set while an activity change walks the subtree
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
