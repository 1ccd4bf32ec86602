#pragma once
// Components: the behaviour attached to objects, and references to them.

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct TypeInfo;

/// Base of every component, engine or game. The World calls the steps (see Lifecycle.h).
class Component {
  public:
    virtual ~Component() = default;
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The registered class of this component, or null for an unregistered class.
    virtual const TypeInfo* typeInfo() const { return nullptr; }

    /// Own enabled flag; a disabled component gets no per-frame steps.
    bool enabled() const { return enabled_; }
    /// Enables or disables; calls onEnable/onDisable when the object is active.
    void setEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True once the component was removed or its object destroyed.
    bool removed() const { return removed_; }
    /// Unique for the whole process: tells this component from a later one at the same address.
    uint64_t generation() const { return generation_; }
    /// True when the component is still on the live object and not removed. Reads the object's
    /// component list, never the component itself, so a freed one is safe to ask about.
    static bool isLive(const ObjectRef& object, const Component* component, uint64_t generation,
                       uint32_t& slotHint);

    /// The object this component sits on.
    GameObject& gameObject() const { return *owner_; }
    /// The transform of that object.
    Transform& transform() const;
    /// The World the object lives in.
    World& world() const;

    /// First creation step: once, when the object is first active.
    virtual void awake() {}
    /// Called when the component becomes enabled on an active object.
    virtual void onEnable() {}
    /// Second creation step: once, before the first update.
    virtual void start() {}
    /// Per-frame step.
    virtual void update() {}
    /// Late per-frame step, after animation.
    virtual void lateUpdate() {}
    /// Called when the component stops being enabled on an active object.
    virtual void onDisable() {}
    /// Called at the end of the frame in which the object was destroyed.
    virtual void onDestroy() {}
    /// Another collider entered a trigger on this object (or this object entered one).
    virtual void onTriggerEnter(GameObject& other) {}
    /// Another collider left a trigger on this object (or this object left one).
    virtual void onTriggerExit(GameObject& other) {}
    /// A non-trigger contact began with the other object.
    virtual void onCollisionEnter(GameObject& other) {}

    /// Calls this component's registered operation by name after the given game seconds.
    void invoke(std::string_view operation, float seconds);
    /// True while a delayed call of that operation (or of any, when empty) is pending.
    bool isInvoking(std::string_view operation = {}) const;
    /// Drops pending delayed calls of that operation (or of all, when empty).
    void cancelInvoke(std::string_view operation = {});

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    /// Stops one routine of this component.
    void stopRoutine(RoutineId id);
    /// Stops every routine of this component.
    void stopAllRoutines();

    /// Which of the per-frame steps a class has (bits), so that the frame calls only those.
    enum FrameSteps : uint8_t { kUpdateStep = 1, kLateUpdateStep = 2, kAllSteps = 3 };

  private:
    friend class GameObject;
    friend class World;
    template <class T, class... Args>
    friend std::unique_ptr<T> makeComponent(Args&&... args);
    // Started, enabled, not removed and on an active object (runnable_), and enabled, not
    // removed and on an active object (listed_): kept up to date, with the World's lists.
    void refreshRunnable();
    GameObject* owner_ = nullptr;
    uint64_t generation_;
    uint64_t order_ = 0;         // creation order in its World, set when it is added
    uint32_t typeLists_ = 0;     // the World's per-type lists this component belongs to
    uint32_t busyLists_ = 0;     // those whose busy members it is among (see World::setBusy)
    uint8_t steps_ = kAllSteps;  // which per-frame steps its class overrides
    bool runnable_ = false;
    bool listed_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool removed_ = false;
};

/// A generation-checked reference to a component of type T: reads as null once the
/// component is removed or its object destroyed, even after either was freed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    /// Refers to the given component.
    Ref(T* component)  // NOLINT(google-explicit-constructor)
        : object_(component ? &static_cast<const Component*>(component)->gameObject() : nullptr),
          component_(component),
          generation_(component ? static_cast<const Component*>(component)->generation() : 0) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    /// The component, or null when it (or its object) is gone or was never set.
    T* get() const {
        if (!component_ || !Component::isLive(object_, component_, generation_, slotHint_)) return nullptr;
        return component_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

  private:
    ObjectRef object_;
    T* component_ = nullptr;
    uint64_t generation_ = 0;
    mutable uint32_t slotHint_ = 0;  // where the component sat in its object's list last time
};

/// The per-frame steps class T overrides (a class that declares neither gets no calls).
template <class T>
constexpr uint8_t frameStepsOf() {
    uint8_t steps = 0;
    // A step named through T that is still Component's own was not overridden; one that cannot
    // be named from here (declared private) was.
    if constexpr (requires { &T::update; }) {
        if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) steps |= Component::kUpdateStep;
    } else {
        steps |= Component::kUpdateStep;
    }
    if constexpr (requires { &T::lateUpdate; }) {
        if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
            steps |= Component::kLateUpdateStep;
    } else {
        steps |= Component::kLateUpdateStep;
    }
    return steps;
}

/// Makes a component of class T that knows which per-frame steps its class has.
template <class T, class... Args>
std::unique_ptr<T> makeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*component).steps_ = frameStepsOf<T>();
    return component;
}

}  // namespace engine

/// Declares the registered class of a component; put it first in the class body.
/// The matching NW_REGISTER(Class) in the source file defines it (see TypeRegistry.h).
#define NW_COMPONENT(Class)                               \
  public:                                                 \
    static const ::engine::TypeInfo& staticType();        \
    const ::engine::TypeInfo* typeInfo() const override { \
        return &staticType();                             \
    }
