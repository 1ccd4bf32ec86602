#pragma once
// A headless run touches about 1.5 MB of fresh heap while it loads a scene, and the kernel
// maps fresh memory one 4 KB page per fault: some 400 faults, a sixth of the start-up. Put on
// a transparent huge page, the same memory comes in one fault.

#include <cstddef>

namespace app {

/// Readies the process heap so that what it grows into next lies on transparent huge pages.
class HugePageHeap {
  public:
    /// Grows the heap now by at least `bytes`, starting at a huge-page boundary, and asks the
    /// kernel to back that part with huge pages. Returns false, having changed nothing that
    /// matters, where the C library, the kernel or a sanitizer's allocator does not allow it.
    static bool reserve(std::size_t bytes);
};

}  // namespace app
