#pragma once
// Counters that come from the store can hold any 32-bit value, a damaged or extreme one too:
// raising them stops at the largest number instead of overflowing.

#include <limits>

namespace game {

/// Raising stored counts without signed overflow.
class Counting {
  public:
    /// value + 1, or value itself when it already is the largest int.
    static constexpr int raised(int value) {
        return value == std::numeric_limits<int>::max() ? value : value + 1;
    }
};

}  // namespace game
