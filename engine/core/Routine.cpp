#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routines.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    Log::write("routine stopped by an exception");
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    World* w = World::current();
    h.promise().resumeAt = w ? w->time().time : 0.0;
    h.promise().suspendedFrame = w ? w->time().frameCount : 0;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    World* w = World::current();
    h.promise().resumeAt = (w ? w->time().time : 0.0) + seconds;
    h.promise().suspendedFrame = w ? w->time().frameCount : 0;
}

Routines::~Routines() {
    clear();
}

RoutineId Routines::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) {
        Log::write("routine not started: no memory for its frame");
        return 0;
    }
    const RoutineId id = nextId_++;
    entries_.push_back({id, &owner, owner.gameObject().ref(), h});
    // The list of frames to destroy grows with the list of routines, never in a later frame.
    if (doomed_.capacity() < entries_.capacity()) doomed_.reserve(entries_.capacity());
    ++resuming_;
    h.resume();
    --resuming_;
    // The routine may have stopped itself (or been stopped) while it ran.
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries_.end() && h.done()) it->dead = true;
    if (resuming_ == 0) collect();
    return id;
}

void Routines::resumeDue(double now, uint64_t frame) {
    constexpr double kEpsilon = 1e-7;
    if (entries_.empty()) return;  // nothing waits, nothing is left to collect
    ++resuming_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead) continue;
        GameObject* obj = e.object.get();
        if (!obj || obj->destroyed() || e.owner->removed()) {
            e.dead = true;
            continue;
        }
        const auto& p = e.handle.promise();
        if (p.suspendedFrame >= frame || p.resumeAt > now + kEpsilon) continue;
        Routine::Handle h = e.handle;
        const RoutineId id = e.id;
        h.resume();  // may push new entries: do not hold the reference across it
        if (h.done()) {
            for (Entry& f : entries_)
                if (f.id == id) f.dead = true;
        }
    }
    --resuming_;
    collect();
}

void Routines::stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.dead = true;
    if (resuming_ == 0) collect();
}

void Routines::stopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner) e.dead = true;
    if (resuming_ == 0) collect();
}

void Routines::stopAll(const GameObject& object) {
    for (Entry& e : entries_)
        if (e.object.id() == object.id()) e.dead = true;
    if (resuming_ == 0) collect();
}

void Routines::clear() {
    for (Entry& e : entries_) e.dead = true;
    if (resuming_ == 0) collect();
}

size_t Routines::size() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

bool Routines::running(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.dead; });
}

void Routines::collect() {
    // Destroying a frame can run destructors that stop other routines: take them out
    // first, and let a nested call leave its dead to this loop.
    if (collecting_) return;
    collecting_ = true;
    for (;;) {
        doomed_.clear();
        for (const Entry& e : entries_)
            if (e.dead) doomed_.push_back(e.handle);
        if (doomed_.empty()) break;
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
        for (size_t i = 0; i < doomed_.size(); ++i) doomed_[i].destroy();
    }
    collecting_ = false;
}

}  // namespace engine
