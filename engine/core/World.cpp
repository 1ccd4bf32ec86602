#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ClassField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/Prefs.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
// Generations are unique for the whole process, so a handle from an earlier World
// never matches an object of a later one.
uint32_t gNextGeneration = 1;
}  // namespace

World::World(Prefs* prefs) : prefs_(prefs) {
    if (gCurrent) {
        std::fprintf(stderr, "engine: a second World was created while one exists\n");
        std::abort();
    }
    gCurrent = this;
    ClassFieldRegistry::resetAll();
}

World::~World() {
    routines_.clear();
    delayedCalls_.clear();
    for (GameObject* o : objects_) markDestroyed(*o);
    destructionPending_ = true;
    destroyMarked();
    for (auto& listeners : phaseSystems_) listeners.clear();
    systems_.clear();
    gCurrent = nullptr;
}

World* World::current() {
    return gCurrent;
}

// ---------------------------------------------------------------- scenes

bool World::startAt(int sceneIndex) {
    doLoad(sceneIndex);
    return sceneIndex_ == sceneIndex;
}

void World::loadScene(int sceneIndex) {
    pendingScene_ = sceneIndex;
}

void World::doLoad(int sceneIndex) {
    pendingScene_ = -1;
    for (auto& s : systems_) s.system->onSceneUnload(*this);
    for (GameObject* o : objects_) markDestroyed(*o);
    destructionPending_ = true;
    destroyMarked();
    delayedCalls_.clear();
    routines_.clear();
    timedDestructions_.clear();

    sceneIndex_ = sceneIndex;
    const SceneRegistry::Builder* builder = scenes_.builder(sceneIndex);
    if (!builder) {
        Log::write("scene " + std::to_string(sceneIndex) + " is not in the build");
    } else {
        building_ = true;
        std::string error;
        const bool ok = (*builder)(*this, error);
        building_ = false;
        if (!ok) Log::write("scene " + std::to_string(sceneIndex) + " could not be built: " + error);
    }
    // All first creation steps, then the services, then all second creation steps.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i];
        if (!o->destroyed() && o->activeInHierarchy() && !o->transform().parent()) awaken(*o);
    }
    for (auto& s : systems_) s.system->onSceneAwake(*this);
    runPendingStarts();
    for (auto& fn : sceneListeners_) fn(sceneIndex);
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, GameObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.generation = gNextGeneration++;
    slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    GameObject* object = slot.object.get();
    objects_.push_back(object);
    if (parent) object->transform().setParent(&parent->transform(), false);
    return *object;
}

GameObject* World::instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation) {
    const bool wasBuilding = building_;
    building_ = true;
    GameObject* root = tmpl.build(*this);
    building_ = wasBuilding;
    if (!root) return nullptr;
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    if (!building_) awaken(*root);
    return root;
}

void World::markDestroyed(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    for (Transform* child : object.transform().children()) markDestroyed(child->gameObject());
}

void World::destroy(GameObject& object) {
    if (object.destroyed_) return;
    markDestroyed(object);
    destructionPending_ = true;
}

void World::destroy(GameObject& object, float seconds) {
    if (object.destroyed_) return;
    if (!(seconds > 0.f)) return destroy(object);
    timedDestructions_.push_back({object.ref(), time_.time + seconds});
}

void World::destroyDue() {
    if (timedDestructions_.empty()) return;
    std::erase_if(timedDestructions_, [this](const TimedDestruction& t) {
        GameObject* object = t.object.get();
        if (!object) return true;
        if (t.due > time_.time + kTimeEpsilon) return false;
        destroy(*object);
        return true;
    });
}

void World::destroy(Component& component) {
    if (component.removed_) return;
    component.removed_ = true;
    component.refreshRunnable();
    routines_.stopAll(component);
    delayedCalls_.cancel(component, {});
    componentsToRemove_.push_back(&component);
}

GameObject* World::resolve(ObjectId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

GameObject* World::findObject(std::string_view name) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

GameObject* World::findObjectIncludingInactive(std::string_view name) const {
    for (GameObject* o : objects_)
        if (o->name() == name) return o;
    return nullptr;
}

GameObject* World::findObjectWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag) return o;
    return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    return out;
}

namespace {
// Puts the component in the list or takes it out, as member says.
void keepMembership(ActiveList& list, Component& c, uint64_t order, bool member) {
    if (member)
        list.insert(c, order);
    else
        list.erase(c, order);
}
}  // namespace

// ---------------------------------------------------------------- creation steps

void World::componentAdded(Component& c) {
    c.order_ = nextComponentOrder_++;
    const uint32_t lists = typeListBits(c) & ~c.typeLists_;
    c.typeLists_ |= lists;
    for (uint32_t bits = lists; bits != 0; bits &= bits - 1) {
        TypeList& list = *typeLists_[static_cast<size_t>(std::countr_zero(bits))];
        // Room in the busy list now, while creating allocates anyway: a component that starts
        // playing later in a steady frame then allocates nothing.
        list.busy.reserve(++list.count);
    }
    c.refreshRunnable();
    if (building_ || !c.owner_->activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && !c.removed_) {
        c.onEnable();
        queueStart(c);
    }
}

void World::transformMoved(Transform& t) {
    movedObjects_.push_back(t.gameObject().id());
}

void World::forgetMovedTransforms() {
    takeMovedTransforms([](Transform&) {});
}

void World::activityChanged(Component& c) {
    if (c.steps_ & Component::kUpdateStep) keepMembership(updateList_, c, c.order_, c.runnable_);
    if (c.steps_ & Component::kLateUpdateStep) keepMembership(lateList_, c, c.order_, c.runnable_);
    for (uint32_t bits = c.typeLists_; bits != 0; bits &= bits - 1)
        keepMembership(typeLists_[static_cast<size_t>(std::countr_zero(bits))]->members, c, c.order_,
                       c.listed_);
}

uint32_t World::typeListBits(const Component& c) const {
    // Whether a component belongs to a list depends on its class alone (a dynamic_cast), so the
    // answer is kept per class: a scene's hundreds of components would otherwise each run a
    // cast per list. Lists made since the class was last seen are asked about here.
    ClassLists& known = classLists_[&typeid(c)];
    for (; known.asked < typeLists_.size(); ++known.asked)
        if (typeLists_[known.asked]->matches(c)) known.bits |= 1u << known.asked;
    return known.bits;
}

World::TypeList& World::typeList(const void* key, bool (*matches)(const Component&)) const {
    for (const auto& t : typeLists_)
        if (t->key == key) return *t;
    // First walk of this type: find its components once (asking once per class, as
    // componentAdded does); componentAdded keeps the list after.
    if (typeLists_.size() == 32) {
        std::fprintf(stderr, "engine: more than 32 component types are walked by the services\n");
        std::abort();
    }
    const uint32_t bit = 1u << typeLists_.size();
    typeLists_.push_back(std::make_unique<TypeList>(TypeList{key, matches, bit, {}, {}, 0}));
    TypeList& list = *typeLists_.back();
    for (GameObject* o : objects_)
        for (const auto& c : o->components_)
            if (typeListBits(*c) & bit) {
                c->typeLists_ |= bit;
                ++list.count;
                if (c->listed_) list.members.insert(*c, c->order_);
            }
    list.busy.reserve(list.count);
    return list;
}

void World::markBusy(Component& c, TypeList& list, bool busy) {
    if (((c.busyLists_ & list.bit) != 0) == busy) return;
    c.busyLists_ ^= list.bit;
    if (busy)
        list.busy.insert(c, c.order_);
    else
        list.busy.erase(c, c.order_);
}

void World::forgetTypeLists(Component& c) {
    for (uint32_t bits = c.typeLists_; bits != 0; bits &= bits - 1) {
        TypeList& list = *typeLists_[static_cast<size_t>(std::countr_zero(bits))];
        --list.count;
        if (c.busyLists_ & list.bit) list.busy.erase(c, c.order_);
    }
    c.busyLists_ = 0;
}

void World::awaken(GameObject& object) {
    if (object.destroyed() || !object.activeInHierarchy()) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.removed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (c.enabled_ && !c.removed_ && object.activeInHierarchy()) {
            c.onEnable();
            queueStart(c);
        }
    }
    // By index: a creation step may add children.
    const std::vector<Transform*>& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) awaken(children[i]->gameObject());
}

void World::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void World::runPendingStarts() {
    if (pendingStarts_.empty()) return;
    startBatch_.swap(pendingStarts_);
    for (Component* c : startBatch_) {
        c->startQueued_ = false;
        if (c->removed_ || c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
        c->started_ = true;
        c->refreshRunnable();
        c->start();
    }
    startBatch_.clear();
}

// ---------------------------------------------------------------- the frame

void World::step() {
    step(time_.fixedFrameTime);
}

void World::stepFrames(int n) {
    for (int i = 0; i < n; ++i) step();
}

void World::phase(FramePhase p) {
    // By index: a service may add another service while it runs.
    const std::vector<System*>& listeners = phaseSystems_[static_cast<size_t>(p)];
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->onPhase(p, *this);
}

void World::listenToPhases(System& system) {
    const PhaseSet phases = system.phases();
    for (int p = 0; p < kFramePhaseCount; ++p)
        if (phases & phaseBit(static_cast<FramePhase>(p)))
            phaseSystems_[static_cast<size_t>(p)].push_back(&system);
}

void World::step(float unscaledDelta) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    time_.deltaTime = unscaledDelta * time_.timeScale;
    time_.time += time_.deltaTime;

    phase(FramePhase::Input);
    phase(FramePhase::Physics);
    forgetMovedTransforms();  // what physics did not take is of no use to anyone
    runPendingStarts();
    runUpdates();
    delayedCalls_.runDue(time_.time, traceCalls_);
    destroyDue();
    routines_.resumeDue(time_.time, time_.frameCount);
    phase(FramePhase::AfterUpdate);
    phase(FramePhase::Animation);
    runLateUpdates();
    phase(FramePhase::EndOfFrame);
    endOfFrame();
    // The frame's writes are complete: the store may take them to disk in the background.
    if (prefs_) prefs_->endFrame();
}

void World::runUpdates() {
    updateList_.forEach([](Component& c) { c.update(); });
}

void World::runLateUpdates() {
    lateList_.forEach([](Component& c) { c.lateUpdate(); });
}

void World::endOfFrame() {
    destroyMarked();
    if (pendingScene_ >= 0) doLoad(pendingScene_);
}

void World::destroyMarked() {
    // Destroy steps may destroy more: those go in the same frame, a few rounds at most (a step
    // that destroys something new every time cannot hold the frame up; the rest goes next frame).
    constexpr int kMaxRounds = 8;
    for (int round = 0; round < kMaxRounds && (destructionPending_ || !componentsToRemove_.empty()); ++round)
        destroyMarkedOnce();
}

void World::destroyMarkedOnce() {
    // Components removed on their own: out of the frame lists, then freed.
    std::vector<Component*> loose;
    loose.swap(componentsToRemove_);
    for (Component* c : loose)
        if (c->awoken_) c->onDestroy();
    // Objects: callbacks first, while every object still exists.
    std::vector<GameObject*> doomed;
    for (GameObject* o : objects_)
        if (o->destroyed()) doomed.push_back(o);
    destructionPending_ = false;
    for (GameObject* o : doomed) {
        routines_.stopAll(*o);
        delayedCalls_.cancelObject(o->id());
        for (const auto& c : o->components_) {
            if (c->awoken_ && !c->removed_) c->onDestroy();
            c->removed_ = true;
            c->refreshRunnable();
        }
        for (auto& s : systems_) s.system->onObjectDestroyed(*o);
    }
    // Only the doomed leave now: anything destroyed by their steps gets its own round.
    std::vector<GameObject*> sorted = doomed;
    std::sort(sorted.begin(), sorted.end());
    auto isDoomed = [&sorted](GameObject* o) { return std::binary_search(sorted.begin(), sorted.end(), o); };
    std::erase_if(pendingStarts_, [](Component* c) { return c->removed_; });
    std::erase_if(objects_, isDoomed);
    for (Component* c : loose) {
        GameObject& owner = *c->owner_;
        if (owner.destroyed()) continue;  // freed with its object below
        forgetTypeLists(*c);
        std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Detach the doomed from surviving parents, and whatever a destroy step put below a doomed
    // object from it (it is destroyed in the next round), then free them.
    for (GameObject* o : doomed) {
        Transform* parent = o->transform().parent();
        if (parent && !isDoomed(&parent->gameObject())) o->transform().setParent(nullptr, false);
        const std::vector<Transform*> children = o->transform().children();
        for (Transform* child : children)
            if (!isDoomed(&child->gameObject())) {
                child->setParent(nullptr, false);
                destroy(child->gameObject());
            }
    }
    for (GameObject* o : doomed) deleteObject(o);
}

void World::deleteObject(GameObject* object) {
    for (const auto& c : object->components_) forgetTypeLists(*c);
    Slot& slot = slots_[object->id().index];
    slot.generation = 0;
    freeSlots_.push_back(object->id().index);
    slot.object.reset();
}

void World::enterBackground() {
    for (auto& s : systems_) s.system->onBackground(*this);
    // The system may end a backgrounded application without notice: save now.
    if (prefs_) prefs_->flush();
}

}  // namespace engine
