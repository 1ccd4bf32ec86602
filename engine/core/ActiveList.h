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
        if (members_.empty()) return;
        compact();
        Walk walk(*this);
        if (holes_ == 0 && walkUnchanged(walk, fn)) return;
        for (; walk.at < members_.size(); ++walk.at)
            if (Component* c = members_[walk.at]) fn(*c);
    }
    /// Makes room for n members, so that inserting up to that many allocates nothing (the room
    /// at least doubles when it grows, so growing one by one stays cheap).
    void reserve(size_t n);
    /// Number of members.
    size_t size() const { return members_.size() - holes_; }

  private:
    // A walk under way, registered on the list so that an insertion before its place moves the
    // place along and any change stops its run over the unchanged array; walks nest, innermost
    // first.
    struct Walk {
        ActiveList& list;
        Walk* outer;
        size_t at = 0;
        size_t end = 0;  // the end of the run over the unchanged array (0 once the list changed)
        explicit Walk(ActiveList& l) : list(l), outer(l.walks_) { l.walks_ = this; }
        ~Walk() {
            list.walks_ = outer;
            list.compact();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };

    // The usual walk: no member comes or goes while it runs, so it reads a plain array with no
    // holes, its place in a register. A change ends the run (walk.end drops to 0) after the
    // member it was at; it returns false, and forEach goes on past that member reading the
    // list afresh (an insertion before the member moved walk.at on with it).
    template <class F>
    bool walkUnchanged(Walk& walk, F& fn) {
        Component* const* members = members_.data();
        walk.end = members_.size();
        for (size_t i = 0; i < walk.end; ++i) {
            walk.at = i;
            fn(*members[i]);
        }
        if (walk.end != 0) return true;  // the list is never empty here, so 0 means it changed
        ++walk.at;
        return false;
    }

    size_t find(uint64_t order) const;
    // Drops the holes, unless a walk is under way (it would lose its place).
    void compact() {
        if (holes_ != 0 && !walks_) dropHoles();
    }
    void dropHoles();
    // Tells the walks under way that a member came or went.
    void stopUnchangedWalks();

    // Kept side by side: the walk reads only the members, the search only the orders.
    std::vector<Component*> members_;  // null: taken out, until the next compaction
    std::vector<uint64_t> orders_;
    size_t holes_ = 0;
    Walk* walks_ = nullptr;  // walks under way: holes stay until the last one ends
};

}  // namespace engine
