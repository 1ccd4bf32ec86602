#pragma once
// Counts the heap allocations each thread makes, by replacing the global operator new.
// Include it in exactly one source file of a benchmark program.

#include <cstdlib>
#include <new>

namespace bench {

/// Heap allocations made by the calling thread so far.
inline thread_local long threadAllocations = 0;

}  // namespace bench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++bench::threadAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
