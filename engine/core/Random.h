#pragma once
// The World's one source of random numbers. Every draw of the game comes from here, so a
// run started with the same seed and fed the same input plays the same.

#include <cstdint>
#include <random>

namespace engine {

/// A seedable generator with the two draws the game needs.
class Random {
  public:
    /// The seed a World starts with unless told otherwise.
    static constexpr uint32_t kDefaultSeed = 20240613u;

    explicit Random(uint32_t seed = kDefaultSeed) { setSeed(seed); }

    /// Restarts the sequence from a seed.
    void setSeed(uint32_t seed);
    /// The seed of the current sequence.
    uint32_t seed() const { return seed_; }

    /// A whole number drawn uniformly from min to max, both included (min when max < min).
    int uniformInt(int min, int max);
    /// A number drawn uniformly from min to max, both ends included (min when max <= min).
    float uniformFloat(float min, float max);
    /// An index drawn uniformly from 0 to count - 1 (0 when count < 1).
    int index(int count) { return uniformInt(0, count - 1); }

  private:
    uint32_t below(uint32_t bound);

    std::mt19937 engine_;
    uint32_t seed_ = kDefaultSeed;
};

}  // namespace engine
