#pragma once
// One run of the application: the loaded scene, its objects, time, delayed calls,
// routines and the engine services. Starting a new World is an application restart.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ActiveList.h"
#include "engine/core/Asset.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routines.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class Prefs;

namespace detail {
/// One address per component class: the key of its list in the World.
template <class T>
inline constexpr char kComponentTypeKey = 0;
}  // namespace detail

/// The running game. Only one World exists at a time; World::current() names it.
class World {
  public:
    /// Starts a run: every class-level field returns to its start value. The store may be null.
    explicit World(Prefs* prefs = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The World that exists now, or null.
    static World* current();

    // --- scenes ---
    /// The scenes this World can load.
    SceneRegistry& scenes() { return scenes_; }
    /// Loads a scene at once (used to start the game; scene 0 by default).
    bool startAt(int sceneIndex = 0);
    /// Requests a scene load; it happens at the end of the current frame (the last request wins).
    void loadScene(int sceneIndex);
    /// The build index of the loaded scene (-1 before the first load).
    int sceneIndex() const { return sceneIndex_; }
    /// The index of a requested load not yet done (-1 when none).
    int pendingScene() const { return pendingScene_; }
    /// Calls fn(index) after each scene load completes (after every start()).
    void onSceneLoaded(std::function<void(int)> fn) { sceneListeners_.push_back(std::move(fn)); }
    /// True while a scene is being built (creation steps wait until it is complete).
    bool building() const { return building_; }

    // --- objects ---
    /// Creates an empty active object in the current scene.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Creates objects from a template at a world position and rotation; runs their creation steps.
    GameObject* instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation);
    /// Marks the object and everything below it; they go at the end of the frame.
    void destroy(GameObject& object);
    /// Destroys the object once this many seconds of game time have passed (a pause holds
    /// the count); zero or less destroys it now. A scene load drops what is still waiting.
    void destroy(GameObject& object, float seconds);
    /// Removes one component at the end of the frame (references to it read as absent at once).
    void destroy(Component& component);
    /// The live object with this id, or null.
    GameObject* resolve(ObjectId id) const;
    /// The first active object with this name, or null.
    GameObject* findObject(std::string_view name) const;
    /// The first object with this name, active or not, or null.
    GameObject* findObjectIncludingInactive(std::string_view name) const;
    /// The first active object with this tag, or null.
    GameObject* findObjectWithTag(std::string_view tag) const;
    /// Every active object with this tag.
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    /// Every live object, in creation order.
    const std::vector<GameObject*>& objects() const { return objects_; }
    /// The first component of type T on an active object, or null.
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (GameObject* o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    /// Every component of type T on active objects.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (const auto& c : o->components())
                if (auto* t = componentAs<T>(c.get()); t && !c->removed()) out.push_back(t);
        }
        return out;
    }

    /// Calls fn(T&) for every enabled component of type T (or derived from it) on an active
    /// object, in creation order. The World keeps a list per type asked for, so this visits
    /// only those; fn may create objects or add components while it runs (those are visited too).
    template <class T, class F>
    void forEachActive(F&& fn) const {
        typeListOf<T>().members.forEach([&fn](Component& c) {
            if (!c.gameObject().destroyed()) fn(static_cast<T&>(c));
        });
    }

    /// Tells forEachBusy<T> whether this component has work for its service now (a clip or a
    /// state playing): a service whose components are mostly idle then visits only the others.
    template <class T>
    void setBusy(T& component, bool busy) {
        markBusy(component, typeListOf<T>(), busy);
    }
    /// Calls fn(T&) for every component that forEachActive<T> would visit and that is marked
    /// busy, at the moment that walk would visit it: the same calls, skipping the idle members.
    template <class T, class F>
    void forEachBusy(F&& fn) const {
        typeListOf<T>().busy.forEach([&fn](Component& c) {
            if (c.listed_ && !c.gameObject().destroyed()) fn(static_cast<T&>(c));
        });
    }

    /// Calls fn(Transform&) for every transform set since the last call or since the Physics
    /// phase ended (everything below each moved with it), then forgets them. Physics follows
    /// moved objects this way instead of checking every collider.
    template <class F>
    void takeMovedTransforms(F&& fn) {
        // By index: fn may move transforms again; those are listed anew.
        for (size_t i = 0; i < movedObjects_.size(); ++i)
            if (GameObject* o = resolve(movedObjects_[i])) {
                o->transform().moveNoted_ = false;
                fn(o->transform());
            }
        movedObjects_.clear();
    }

    // --- the frame ---
    /// Steps one frame of the fixed frame time.
    void step();
    /// Steps one frame of the given real duration.
    void step(float unscaledDelta);
    /// Steps n frames.
    void stepFrames(int n);
    Time& time() { return time_; }
    const Time& time() const { return time_; }

    // --- services ---
    /// Adds a service; the World owns it.
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back({std::type_index(typeid(T)), std::move(s)});
        listenToPhases(ref);
        return ref;
    }
    /// The service of type T, or null.
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    /// The preference store (null when the World runs without one).
    Prefs* prefs() const { return prefs_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    /// The run's one random source; its seed decides every draw of the game.
    Random& random() { return random_; }
    const Random& random() const { return random_; }
    Routines& routines() { return routines_; }

    /// Logs every delayed call as it runs ("invoke Class.Operation").
    void setTraceCalls(bool on) { traceCalls_ = on; }
    /// Asks the application to quit.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// The application goes to the background: services save what they hold.
    void enterBackground();

  private:
    friend class GameObject;
    friend class Component;
    void componentAdded(Component& c);
    void activityChanged(Component& c);
    friend class Transform;
    void transformMoved(Transform& t);
    void forgetMovedTransforms();
    struct TypeList;
    template <class T>
    static bool isOfType(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    template <class T>
    TypeList& typeListOf() const {
        return typeList(&detail::kComponentTypeKey<T>, &isOfType<T>);
    }
    TypeList& typeList(const void* key, bool (*matches)(const Component&)) const;
    void markBusy(Component& c, TypeList& list, bool busy);
    // Takes a component about to be freed out of the busy lists and the counts.
    void forgetTypeLists(Component& c);
    uint32_t typeListBits(const Component& c) const;
    void awaken(GameObject& object);
    void queueStart(Component& c);
    void runPendingStarts();
    void runUpdates();
    void runLateUpdates();
    void endOfFrame();
    void destroyMarked();
    void destroyMarkedOnce();
    void destroyDue();
    void deleteObject(GameObject* object);
    void doLoad(int sceneIndex);
    void phase(FramePhase p);
    void listenToPhases(System& system);
    void markDestroyed(GameObject& object);

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 0;
    };
    struct TypeList {
        const void* key;
        bool (*matches)(const Component&);
        uint32_t bit;
        ActiveList members;  // listed components (enabled, on an active object)
        ActiveList busy;     // components marked busy, listed or not (see setBusy)
        size_t count = 0;    // live components of the type: busy has room for all of them
    };
    struct TimedDestruction {
        ObjectRef object;
        double due;
    };
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<System> system;
    };

    Prefs* prefs_;
    SceneRegistry scenes_;
    Time time_;
    DelayedCalls delayedCalls_;
    Routines routines_;
    Random random_;
    std::vector<TimedDestruction> timedDestructions_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> objects_;
    std::vector<ObjectId> movedObjects_;  // objects whose transform was set (see takeMovedTransforms)
    uint64_t nextComponentOrder_ = 1;
    ActiveList updateList_;  // runnable components whose class has update()
    ActiveList lateList_;    // runnable components whose class has lateUpdate()
    // Made on a type's first walk, which may come through a const World: kept like a cache.
    mutable std::vector<std::unique_ptr<TypeList>> typeLists_;  // at most 32 (a bit each on the component)
    struct ClassLists {
        uint32_t bits = 0;  ///< the lists that take components of the class
        size_t asked = 0;   ///< how many of typeLists_ have been asked about it
    };
    mutable std::unordered_map<const std::type_info*, ClassLists> classLists_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startBatch_;
    std::vector<Component*> componentsToRemove_;
    std::vector<SystemEntry> systems_;
    std::array<std::vector<System*>, kFramePhaseCount> phaseSystems_;  // by phase, in order added
    std::vector<std::function<void(int)>> sceneListeners_;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;
    bool building_ = false;
    bool destructionPending_ = false;  // some object was marked this frame
    bool quitRequested_ = false;
    bool traceCalls_ = false;
};

}  // namespace engine
