// The World's random source: repeatable by seed, both ends of a range reachable.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

using engine::Random;

// Each call advances the generator by n draws, so a second call on the same one continues the
// sequence.
std::vector<int> draws(Random& r, int n, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.uniformInt(min, max));
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
    Random a(7), b(7), c(8);
    EXPECT_EQ(draws(a, 50, 0, 1000), draws(b, 50, 0, 1000));
    EXPECT_NE(draws(a, 50, 0, 1000), draws(c, 50, 0, 1000));
    // By now a has drawn a hundred values, so it can match a fresh generator only if setSeed
    // starts the sequence over.
    a.setSeed(7);
    Random fresh(7);
    EXPECT_EQ(draws(a, 20, -5, 5), draws(fresh, 20, -5, 5)) << "setSeed restarts the sequence";
}

TEST(RandomTest, WholeNumbersCoverTheRangeWithBothEndsAndNothingOutside) {
    Random r(1);
    std::vector<int> seen(10, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = r.uniformInt(0, 9);
        // The fatal checks end the test before a value outside 0..9 could index past the ten
        // counters.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        ++seen[static_cast<size_t>(v)];
    }
    // Each of ten values expects 500 draws; a fair draw stays well inside 350..650.
    for (int count : seen) {
        EXPECT_GT(count, 350);
        EXPECT_LT(count, 650);
    }
}

TEST(RandomTest, FloatsStayInsideTheirEndsAndReachBoth) {
    Random r(3);
    // Each starts beyond the opposite end of the range, so the first draw replaces both.
    float lo = 2.f, hi = 0.f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.uniformFloat(0.8f, 1.2f);
        ASSERT_GE(v, 0.8f);
        ASSERT_LE(v, 1.2f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The margin of 0.001 is 1/400 of the range, so 20000 even draws put about 50 in it at each
    // end.
    EXPECT_LT(lo, 0.801f);
    EXPECT_GT(hi, 1.199f);
}

struct DegenerateCase {
    const char* name;
    // The expected value equals min in each case: a reversed 9..2 gives 9.
    int min, max, expected;
};

void PrintTo(const DegenerateCase& c, std::ostream* os) {
    *os << c.name;
}

class DegenerateRange : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateRange, GivesTheLowerEnd) {
    Random r(5);
    const DegenerateCase& c = GetParam();
    EXPECT_EQ(r.uniformInt(c.min, c.max), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, DegenerateRange,
                         ::testing::Values(DegenerateCase{"Single", 4, 4, 4},
                                           DegenerateCase{"Reversed", 9, 2, 9},
                                           DegenerateCase{"EmptyIndex", 0, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomTest, FullIntRangeAndReversedFloatsAreSafe) {
    Random r(9);
    // The range holds 2^32 values, more than an int or a 32-bit unsigned count can express. Every
    // int is a valid result, so none is checked.
    for (int i = 0; i < 100; ++i) (void)r.uniformInt(INT32_MIN, INT32_MAX);
    EXPECT_EQ(r.uniformFloat(3.f, 1.f), 3.f);
    EXPECT_EQ(r.index(0), 0);
}

TEST(RandomTest, AWorldStartsFromTheDefaultSeed) {
    engine::World world;
    Random expected(Random::kDefaultSeed);
    EXPECT_EQ(world.random().seed(), Random::kDefaultSeed);
    // Equal first draws show that building the world consumed none.
    EXPECT_EQ(world.random().uniformInt(0, 1 << 30), expected.uniformInt(0, 1 << 30));
}

}  // namespace
