#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchyActivity();
}

void GameObject::refreshHierarchyActivity() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    if (now != activeInHierarchy_) applyActivity(now);
}

void GameObject::applyActivity(bool nowActive) {
    // Flags of the whole subtree first, so that steps see a consistent hierarchy.
    std::vector<GameObject*> changed;
    setHierarchyFlag(nowActive, changed);
    if (world_->building() || destroyed_) return;
    if (nowActive) {
        world_->awaken(*this);  // walks the newly active children itself
        return;
    }
    for (GameObject* o : changed) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && c.enabled_ && !c.removed_) c.onDisable();
        }
        world_->routines().stopAll(*o);
    }
}

void GameObject::setHierarchyFlag(bool nowActive, std::vector<GameObject*>& changed) {
    activeInHierarchy_ = nowActive;
    for (const auto& c : components_) c->refreshRunnable();
    changed.push_back(this);
    for (Transform* child : transform_.children()) {
        GameObject& g = child->gameObject();
        const bool childNow = nowActive && g.activeSelf_;
        if (childNow != g.activeInHierarchy_) g.setHierarchyFlag(childNow, changed);
    }
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->componentAdded(c);
    return c;
}

}  // namespace engine
