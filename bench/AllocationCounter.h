#pragma once
// Counts the heap allocations each thread makes, by replacing the global operator new (plain,
// nothrow and aligned: routine frames come from aligned new). Include it in exactly one source
// file of a benchmark program.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

/// Heap allocations made by the calling thread so far.
inline thread_local long threadAllocations = 0;

/// A block of n bytes on an alignment boundary, counted; null when memory ran out.
inline void* countedAllocation(std::size_t n, std::size_t alignment) noexcept {
    ++threadAllocations;
    if (n == 0) n = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(n);
    return std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
}

}  // namespace bench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = bench::countedAllocation(n, 0)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return bench::countedAllocation(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = bench::countedAllocation(n, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::countedAllocation(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
