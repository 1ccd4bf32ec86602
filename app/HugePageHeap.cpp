#include "app/HugePageHeap.h"

#include <cstdint>

#include "engine/core/Sanitizers.h"

// glibc's allocator, unless a sanitizer's replaces it.
#if defined(__GLIBC__) && !defined(NW_SANITIZED)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define NW_GLIBC_HEAP 1
#endif

namespace app {

#ifdef NW_GLIBC_HEAP
namespace {

constexpr std::uintptr_t kHugePage = 2u << 20;
// glibc's chunk header in front of each block, and the alignment of chunks.
constexpr std::uintptr_t kChunkHeader = 2 * sizeof(std::size_t);

std::uintptr_t heapEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Where the free space at the top of the heap starts: a block larger than every free one
// elsewhere is carved from there.
std::uintptr_t topStart() {
    return heapEnd() - mallinfo2().keepcost;
}

}  // namespace

bool HugePageHeap::reserve(std::size_t bytes) {
    // Blocks up to 4 MB come from the heap rather than from mappings of their own, and the heap
    // keeps `bytes` in hand whenever it grows or shrinks, so that the huge pages are used and
    // stay whole.
    if (mallopt(M_MMAP_THRESHOLD, 4 << 20) == 0 || mallopt(M_TOP_PAD, static_cast<int>(bytes)) == 0)
        return false;
    // One block, kept for the life of the process and never touched past its header, fills the
    // top of the heap up to just below the next huge-page boundary beyond what is free there
    // now; asking for more than the top holds makes the heap grow by `bytes` past it. The next
    // blocks then start at the boundary.
    // A second try covers a first block placed lower because freed blocks next to the top were
    // merged into it on the way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uintptr_t top = topStart();
        const std::uintptr_t boundary = (heapEnd() + kChunkHeader + kHugePage - 1) & ~(kHugePage - 1);
        static void* pinned = nullptr;
        pinned = malloc(boundary - kChunkHeader - top - sizeof(std::size_t));
        if (!pinned) return false;
        if (reinterpret_cast<std::uintptr_t>(pinned) != top + kChunkHeader ||
            topStart() != boundary - kChunkHeader) {
            free(pinned);  // placed elsewhere: leave the heap as it is
            pinned = nullptr;
            continue;
        }
        const std::uintptr_t end = heapEnd() & ~(kHugePage - 1);
        return end > boundary &&
               madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE) == 0;
    }
    return false;
}
#else
bool HugePageHeap::reserve(std::size_t) {
    return false;
}
#endif

}  // namespace app
