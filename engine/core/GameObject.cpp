/*
 * Carries an activity change through an object's subtree in two walks: setHierarchyFlag first
 * updates and marks the objects whose effective flag changes, then clearActivityMarks removes the
 * marks and, on deactivation, runs disable steps and stops routines. Activation instead hands the
 * object to the World to awaken.
 */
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
    // Flags of the whole subtree first, so that steps see a consistent hierarchy; the
    // objects whose flag changed are marked, so nothing is allocated on the way.
    setHierarchyFlag(nowActive);
    // A destroyed object, or one in a World still building, gets the new flags but no steps.
    if (world_->building() || destroyed_ || nowActive) {
        clearActivityMarks(false);
        if (nowActive && !world_->building() && !destroyed_) world_->awaken(*this);
        return;
    }
    clearActivityMarks(true);
}

void GameObject::setHierarchyFlag(bool nowActive) {
    activeInHierarchy_ = nowActive;
    activityChanged_ = true;
    for (const auto& c : components_) c->refreshRunnable();
    for (Transform* child : transform_.children()) {
        GameObject& g = child->gameObject();
        const bool childNow = nowActive && g.activeSelf_;
        // A child whose own flag is off stays inactive under an activated parent, so its whole
        // branch is skipped.
        if (childNow != g.activeInHierarchy_) g.setHierarchyFlag(childNow);
    }
}

void GameObject::clearActivityMarks(bool disable) {
    // Marks spread from parent to child, so an unmarked object ends the descent.
    if (!activityChanged_) return;
    activityChanged_ = false;
    if (disable) {
        // By index, since onDisable may add components and so move the vector's storage.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.awoken_ && c.enabled_ && !c.removed_) c.onDisable();
        }
        world_->routines().stopAll(*this);
    }
    // By index: a disable step may re-parent objects.
    const std::vector<Transform*>& children = transform_.children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject().clearActivityMarks(disable);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    // The component is owned and listed first, because world(), refreshRunnable and isLive rely on
    // that.
    world_->componentAdded(c);
    return c;
}

}  // namespace engine
