#pragma once
// A list of components kept in creation order that the frame walks instead of scanning
// every object: membership follows activity, and it may change while the list is walked.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// Components in creation order. Walking it visits, in order, every member that is present
/// when the walk reaches its place: members added during a walk behind the current one are
/// visited in the same walk, members removed during it are not.
class ActiveList {
  public:
    /// Adds a component at its place by creation order (nothing when it is there already).
    void insert(Component& component, uint64_t order);
    /// Takes a component out (nothing when it is not there).
    void erase(const Component& component, uint64_t order);
    /// Calls fn(Component&) for every member (see the class comment); fn may walk the list too.
    template <class F>
    void forEach(F&& fn) {
        compact();
        ++walks_;
        Component* const* members = members_.data();
        const uint64_t* orders = orders_.data();
        size_t count = members_.size();
        uint64_t insertionsSeen = insertions_;
        for (size_t i = 0; i < count; ++i) {
            Component* c = members[i];
            if (!c) continue;
            const uint64_t order = orders[i];
            fn(*c);
            if (insertions_ != insertionsSeen) {  // members were inserted: find this one's place again
                insertionsSeen = insertions_;
                i = find(order);
                members = members_.data();
                orders = orders_.data();
                count = members_.size();
            }
        }
        --walks_;
        compact();
    }
    /// Number of members.
    size_t size() const { return members_.size() - holes_; }

  private:
    size_t find(uint64_t order) const;
    void compact();

    // Kept side by side: the walk reads only the members, the search only the orders.
    std::vector<Component*> members_;  // null: taken out, until the next compaction
    std::vector<uint64_t> orders_;
    size_t holes_ = 0;
    int walks_ = 0;            // walks under way: holes stay until the last one ends
    uint64_t insertions_ = 0;  // counts insertions, so that a walk sees the entries move
};

}  // namespace engine
