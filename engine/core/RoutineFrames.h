#pragma once
// The store of routine coroutine frames: a finished routine's frame is kept and handed to the
// next routine of the same size class, so that starting routines in steady frames allocates
// nothing once each size has been seen.

#include <cstddef>

namespace engine {

/// Per-thread free lists of coroutine frames by size class (64-byte steps up to 4 KiB;
/// bigger frames come from the heap each time). Every block starts on a 64-byte line, so a
/// frame may hold locals of over-aligned types. Routines run on the main thread only.
class RoutineFrames {
  public:
    static constexpr std::size_t kAlignment = 64;

    /// A block of at least size bytes for a coroutine frame; null when memory ran out.
    static void* allocate(std::size_t size) noexcept;
    /// Takes back a block that allocate(size) gave (after the thread's store is gone, frees it).
    static void release(void* block, std::size_t size) noexcept;
    /// Blocks this thread holds for reuse (for tests).
    static std::size_t spareBlocks();
    /// Makes the next count allocations of this thread fail as if memory ran out (for tests).
    static void failNextAllocations(int count);
};

}  // namespace engine
