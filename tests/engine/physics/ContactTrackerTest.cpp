// The contact tracker against a plain model of it (sort every step's touches, merge them with
// the last step's), over seeded random steps: the same events in the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactTracker.h"

namespace {

using engine::Collider;
using Event = engine::ContactTracker::Event;

// Every step: sort the pairs, drop repeats, report what is new and what went, in pair order.
class PlainTracker {
  public:
    void touch(Collider* a, Collider* b, bool trigger) {
        if (a == b) return;
        if (std::less<Collider*>()(b, a)) std::swap(a, b);
        current_.push_back({a, b, trigger});
    }
    std::vector<Event> endStep() {
        auto key = [](const Pair& p) { return std::make_tuple(p.a, p.b); };
        std::sort(current_.begin(), current_.end(),
                  [&](const Pair& x, const Pair& y) { return key(x) < key(y); });
        current_.erase(std::unique(current_.begin(), current_.end(),
                                   [&](const Pair& x, const Pair& y) { return key(x) == key(y); }),
                       current_.end());
        std::vector<Event> events;
        for (const Pair& p : current_)
            if (std::none_of(previous_.begin(), previous_.end(),
                             [&](const Pair& q) { return key(q) == key(p); }))
                events.push_back({p.a, p.b, p.trigger, true});
        for (const Pair& p : previous_)
            if (std::none_of(current_.begin(), current_.end(),
                             [&](const Pair& q) { return key(q) == key(p); }))
                events.push_back({p.a, p.b, p.trigger, false});
        std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
            return std::make_tuple(x.a, x.b) < std::make_tuple(y.a, y.b);
        });
        previous_ = std::move(current_);
        current_.clear();
        return events;
    }
    void forget(const Collider* c) {
        std::erase_if(previous_, [c](const Pair& p) { return p.a == c || p.b == c; });
    }

  private:
    struct Pair {
        Collider* a;
        Collider* b;
        bool trigger;
    };
    std::vector<Pair> current_, previous_;
};

struct Touch {
    size_t a, b;  // colliders by index
    int points;   // contact points reported for the pair, one after another
};

class ContactTrackerModelTest : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            colliders.push_back(&world.createObject("c").addComponent<engine::BoxCollider>());
            isTrigger.push_back(i < 3);
        }
    }
    // A Bullet-like list of touching pairs: it keeps its order from step to step, gains pairs at
    // the end, loses some anywhere, and reports several points for some. Now and then a collider
    // becomes a trigger or stops being one.
    void evolve(std::vector<Touch>& touches, std::mt19937& rng) {
        std::uniform_int_distribution<size_t> pick(0, colliders.size() - 1);
        std::uniform_int_distribution<int> dice(0, 9);
        if (std::uniform_int_distribution<int>(0, 29)(rng) == 0) isTrigger[pick(rng)].flip();
        if (dice(rng) < 5) return;  // an unchanged step
        if (!touches.empty() && dice(rng) < 4)
            touches.erase(touches.begin() +
                          std::uniform_int_distribution<int>(0, static_cast<int>(touches.size()) - 1)(rng));
        for (int n = dice(rng) % 3; n > 0; --n) touches.push_back({pick(rng), pick(rng), 1 + dice(rng) % 3});
        for (Touch& t : touches)
            if (dice(rng) < 2) t.points = 1 + dice(rng) % 3;
        if (touches.size() > 1 && dice(rng) < 2) std::swap(touches.front(), touches.back());
    }

    engine::World world;
    std::vector<Collider*> colliders;
    std::vector<bool> isTrigger;
};

TEST_P(ContactTrackerModelTest, ReportsWhatThePlainModelReportsInItsOrder) {
    std::mt19937 rng(GetParam());
    engine::ContactTracker tracker;
    PlainTracker model;
    std::vector<Touch> touches;
    std::vector<Event> events;
    int reported = 0;
    for (int step = 0; step < 400; ++step) {
        evolve(touches, rng);
        if (std::uniform_int_distribution<int>(0, 19)(rng) == 0) {
            const Collider* gone =
                colliders[std::uniform_int_distribution<size_t>(0, colliders.size() - 1)(rng)];
            tracker.forget(gone);
            model.forget(gone);
        }
        tracker.beginStep();
        for (const Touch& t : touches)
            for (int p = 0; p < t.points; ++p) {
                const bool trigger = isTrigger[t.a] || isTrigger[t.b];
                tracker.touch(colliders[t.a], colliders[t.b], trigger);
                model.touch(colliders[t.a], colliders[t.b], trigger);
            }
        events.clear();
        tracker.endStep(events);
        const std::vector<Event> expected = model.endStep();
        ASSERT_EQ(events.size(), expected.size()) << "step " << step;
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].a, expected[i].a) << "step " << step << " event " << i;
            EXPECT_EQ(events[i].b, expected[i].b) << "step " << step << " event " << i;
            EXPECT_EQ(events[i].trigger, expected[i].trigger) << "step " << step << " event " << i;
            EXPECT_EQ(events[i].entered, expected[i].entered) << "step " << step << " event " << i;
        }
        reported += static_cast<int>(events.size());
    }
    EXPECT_GT(reported, 20) << "the steps exercise enters and exits";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ContactTrackerModelTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
