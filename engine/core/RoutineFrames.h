#pragma once
// The store of routine coroutine frames: a finished routine's frame is kept and handed to the
// next routine of the same size class, so that starting routines in steady frames allocates
// nothing once each size has been seen.

#include <cstddef>

namespace engine {

/// Per-thread free lists of coroutine frames by size class (64-byte steps up to 4 KiB;
/// bigger frames come from the heap each time). Routines run on the main thread only.
class RoutineFrames {
  public:
    /// A block of at least size bytes for a coroutine frame.
    static void* allocate(std::size_t size);
    /// Takes back a block that allocate(size) gave.
    static void release(void* block, std::size_t size) noexcept;
    /// Blocks this thread holds for reuse (for tests).
    static std::size_t spareBlocks();
};

}  // namespace engine
