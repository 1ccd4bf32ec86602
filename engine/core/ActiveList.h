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
        Walk walk(*this);
        if (holes_ == 0 && walkUnchanged(walk, fn)) return;
        for (; walk.at < members_.size(); ++walk.at)
            if (Component* c = members_[walk.at]) fn(*c);
    }
    /// Number of members.
    size_t size() const { return members_.size() - holes_; }

  private:
    // A walk under way, registered on the list so that an insertion before its place moves the
    // place along; walks nest, innermost first.
    struct Walk {
        ActiveList& list;
        Walk* outer;
        size_t at = 0;
        explicit Walk(ActiveList& l) : list(l), outer(l.walks_) { l.walks_ = this; }
        ~Walk() {
            list.walks_ = outer;
            list.compact();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };

    // The usual walk: no member comes or goes while it runs, so it reads a plain array with no
    // holes from registers. On the first change it stops past the member it was at and returns
    // false, and forEach goes on from there reading the list afresh.
    template <class F>
    bool walkUnchanged(Walk& walk, F& fn) {
        const uint64_t changes = changes_;
        Component* const* members = members_.data();
        const size_t count = members_.size();
        for (size_t i = 0; i < count; ++i) {
            walk.at = i;
            fn(*members[i]);
            if (changes_ != changes) {
                ++walk.at;  // an insertion before the member moved walk.at on with it
                return false;
            }
        }
        return true;
    }

    size_t find(uint64_t order) const;
    // Drops the holes, unless a walk is under way (it would lose its place).
    void compact() {
        if (holes_ != 0 && !walks_) dropHoles();
    }
    void dropHoles();

    // Kept side by side: the walk reads only the members, the search only the orders.
    std::vector<Component*> members_;  // null: taken out, until the next compaction
    std::vector<uint64_t> orders_;
    size_t holes_ = 0;
    uint64_t changes_ = 0;   // counts insertions and removals: a walk sees that its array moved
    Walk* walks_ = nullptr;  // walks under way: holes stay until the last one ends
};

}  // namespace engine
