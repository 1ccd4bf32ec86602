// The frame's list of components walked while its visitors change it: random runs of changes,
// nested walks included, checked against a model of what a walk promises.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/ActiveList.h"
#include "engine/core/Component.h"

namespace {

using engine::ActiveList;
using engine::Component;

// Plays random changes on one list from inside its walks and checks each walk: a member is
// visited only while it is in the list, in creation order and once, and a member that stays
// in the list from before the walk reaches its place until it does is visited.
class WalkModel {
  public:
    explicit WalkModel(unsigned seed) : rng_(seed) {
        const int count = static_cast<int>(rng_() % 8);
        for (int i = 0; i < count; ++i) addMember();
        for (int i = 0; i < count / 2; ++i) setPresent(rng_() % members_.size(), false);
    }

    // One walk from outside, and the list's size after it.
    void walk() {
        WalkState state;
        for (const Member& m : members_) state.owed.push_back(m.present);
        walks_.push_back(&state);
        list_.forEach([&](Component& c) { visit(state, c); });
        walks_.pop_back();
        for (size_t i = 0; i < state.owed.size(); ++i)
            EXPECT_FALSE(state.owed[i]) << "member " << i << " was in the list at its place but not visited";
        size_t present = 0;
        for (const Member& m : members_) present += m.present ? 1 : 0;
        EXPECT_EQ(list_.size(), present);
    }

  private:
    struct Member {
        std::unique_ptr<Component> component;
        uint64_t order;
        bool present = false;
    };
    struct WalkState {
        uint64_t at = 0;         // order of the member visited last
        std::vector<bool> owed;  // by member: must still be visited by this walk
    };
    static constexpr int kMaxChanges = 150;  // per model: keeps nested walks from growing without end
    static constexpr int kMaxDepth = 3;

    void visit(WalkState& state, Component& c) {
        const size_t i = indexOf(c);
        ASSERT_LT(i, members_.size()) << "visited something that was never a member";
        const Member& m = members_[i];
        EXPECT_TRUE(m.present) << "visited member " << i << " while out of the list";
        EXPECT_GT(m.order, state.at) << "member " << i << " out of order or twice";
        state.at = m.order;
        state.owed[i] = false;
        for (int n = static_cast<int>(rng_() % 3); n > 0; --n) change();
    }

    void change() {
        if (++changes_ > kMaxChanges) return;
        const unsigned kind = rng_() % 11;
        if (kind == 10) return list_.reserve(list_.size() + rng_() % 64);  // may move the array mid-walk
        if (kind < 2 || members_.empty()) return addMember();
        const size_t i = rng_() % members_.size();
        if (kind < 5) return setPresent(i, false);
        if (kind < 8) return setPresent(i, true);
        if (kind == 8) {
            if (walks_.size() < kMaxDepth) walk();
            return;
        }
        setPresent(i, !members_[i].present);  // out and back in (or in and out) at once
        setPresent(i, !members_[i].present);
    }

    void addMember() {
        // Creation orders grow, with gaps, as they do across a World's components.
        const uint64_t order = members_.empty() ? 1 : members_.back().order + 1 + rng_() % 3;
        members_.push_back({std::make_unique<Component>(), order});
        for (WalkState* w : walks_) w->owed.push_back(false);
        setPresent(members_.size() - 1, true);
    }

    void setPresent(size_t i, bool present) {
        Member& m = members_[i];
        if (present)
            list_.insert(*m.component, m.order);
        else
            list_.erase(*m.component, m.order);
        if (m.present == present) return;
        m.present = present;
        // A walk owes a visit to a member that comes in ahead of its place, and none to one that left.
        for (WalkState* w : walks_) w->owed[i] = present && m.order > w->at;
    }

    size_t indexOf(const Component& c) const {
        for (size_t i = 0; i < members_.size(); ++i)
            if (members_[i].component.get() == &c) return i;
        return members_.size();
    }

    std::mt19937 rng_;
    ActiveList list_;
    std::vector<Member> members_;
    std::vector<WalkState*> walks_;  // under way, outermost first
    int changes_ = 0;
};

TEST(ActiveListTest, WalksKeepTheirPromiseWhateverTheirVisitorsChange) {
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        WalkModel model(seed);
        for (int walk = 0; walk < 4; ++walk) model.walk();
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "the run of seed " << seed << " broke a walk";
            return;
        }
    }
}

}  // namespace
