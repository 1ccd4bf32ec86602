#include "engine/core/ActiveList.h"

#include <algorithm>

namespace engine {

size_t ActiveList::find(uint64_t order) const {
    return static_cast<size_t>(std::lower_bound(orders_.begin(), orders_.end(), order) - orders_.begin());
}

void ActiveList::insert(Component& component, uint64_t order) {
    // Creation order mostly matches the order of insertion: the end is the usual place.
    const size_t at = orders_.empty() || orders_.back() < order ? orders_.size() : find(order);
    if (at < orders_.size() && orders_[at] == order) {
        if (!members_[at]) {
            members_[at] = &component;
            --holes_;
            stopUnchangedWalks();
        }
        return;
    }
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(at), &component);
    orders_.insert(orders_.begin() + static_cast<std::ptrdiff_t>(at), order);
    for (Walk* w = walks_; w; w = w->outer)
        if (at <= w->at) ++w->at;  // the walk's member moved one place on
    stopUnchangedWalks();
}

void ActiveList::reserve(size_t n) {
    if (n <= members_.capacity()) return;
    const size_t room = std::max(n, 2 * members_.capacity());
    members_.reserve(room);
    orders_.reserve(room);
    stopUnchangedWalks();  // a walk under way reads the old array: it goes on reading the list afresh
}

void ActiveList::erase(const Component& component, uint64_t order) {
    const size_t at = find(order);
    if (at == orders_.size() || members_[at] != &component) return;
    // A hole keeps the walk's place and the order of the others; it goes at the next compaction.
    members_[at] = nullptr;
    ++holes_;
    stopUnchangedWalks();
}

void ActiveList::stopUnchangedWalks() {
    for (Walk* w = walks_; w; w = w->outer) w->end = 0;
}

void ActiveList::dropHoles() {
    size_t kept = 0;
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i]) {
            members_[kept] = members_[i];
            orders_[kept] = orders_[i];
            ++kept;
        }
    members_.resize(kept);
    orders_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
