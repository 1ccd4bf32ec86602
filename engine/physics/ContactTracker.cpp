#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

namespace engine {

void ContactTracker::touch(Collider* a, Collider* b, bool trigger) {
    if (a == b) return;
    if (std::less<Collider*>()(b, a)) std::swap(a, b);
    // The points of one contact come one after another: keep one of them.
    const Pair pair{a, b, trigger};
    if (!current_.empty() && current_.back() == pair) return;
    current_.push_back(pair);
}

void ContactTracker::endStep(std::vector<Event>& events) {
    // Bullet keeps its contacts in a steady order, so a step's touches often come exactly as the
    // step before's did: then the pairs kept are already the sorted ones, and nothing began or ended.
    if (lastTouchesValid_ && current_ == lastTouches_) {
        current_.clear();
        return;
    }
    lastTouches_ = current_;
    lastTouchesValid_ = true;
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    // Both lists are sorted: walk them together.
    size_t i = 0, j = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j])) {
            events.push_back({current_[i].a, current_[i].b, current_[i].trigger, true});
            ++i;
        } else if (i == current_.size() || previous_[j] < current_[i]) {
            events.push_back({previous_[j].a, previous_[j].b, previous_[j].trigger, false});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::forget(const Collider* collider) {
    auto involves = [collider](const Pair& p) { return p.a == collider || p.b == collider; };
    std::erase_if(previous_, involves);
    std::erase_if(current_, involves);
    lastTouchesValid_ = false;
}

void ContactTracker::clear() {
    current_.clear();
    previous_.clear();
    lastTouchesValid_ = false;
}

}  // namespace engine
