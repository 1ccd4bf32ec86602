#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>

#include "engine/core/Sanitizers.h"
#ifdef NW_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

// A kept block is poisoned for AddressSanitizer past its link, so that a routine frame used
// after its routine ended is still reported.
void poison(void* block, std::size_t bytes) {
#ifdef NW_ASAN
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock), bytes - sizeof(FreeBlock));
#else
    (void)block;
    (void)bytes;
#endif
}
void unpoison(void* block, std::size_t bytes) {
#ifdef NW_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

void* newBlock(std::size_t bytes) noexcept {
    return ::operator new (bytes, std::align_val_t{RoutineFrames::kAlignment}, std::nothrow);
}
void deleteBlock(void* block) noexcept {
    ::operator delete (block, std::align_val_t{RoutineFrames::kAlignment});
}

// Set when the thread's lists are destroyed at its exit: a frame freed later (by a World that
// outlives them) goes straight back to the heap. Trivially destructible, so it lasts as long as
// the thread's storage.
thread_local bool tListsGone = false;
thread_local int tFailuresAhead = 0;

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t spare = 0;
    ~FreeLists() {
        for (std::size_t k = 0; k < kClasses; ++k)
            while (FreeBlock* b = heads[k]) {
                unpoison(b, (k + 1) * kStep);
                heads[k] = b->next;
                deleteBlock(b);
            }
        spare = 0;
        tListsGone = true;
    }
};

thread_local FreeLists tLists;

// The size class of a frame size; kClasses for frames too big to keep.
std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

}  // namespace

void* RoutineFrames::allocate(std::size_t size) noexcept {
    if (tFailuresAhead > 0) {
        --tFailuresAhead;
        return nullptr;
    }
    const std::size_t k = classOf(size);
    if (k >= kClasses || tListsGone) return newBlock(size);
    if (FreeBlock* b = tLists.heads[k]) {
        unpoison(b, (k + 1) * kStep);
        tLists.heads[k] = b->next;
        --tLists.spare;
        return b;
    }
    return newBlock((k + 1) * kStep);
}

void RoutineFrames::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t k = classOf(size);
    if (k >= kClasses || tListsGone) {
        deleteBlock(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = tLists.heads[k];
    tLists.heads[k] = b;
    ++tLists.spare;
    poison(b, (k + 1) * kStep);
}

std::size_t RoutineFrames::spareBlocks() {
    return tListsGone ? 0 : tLists.spare;
}

void RoutineFrames::failNextAllocations(int count) {
    tFailuresAhead = count;
}

}  // namespace engine
