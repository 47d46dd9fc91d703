#pragma once

#include <cstddef>

namespace rt {

// Memory in whole pages straight from the system, for reserves that are mostly never filled
// (the room of eighty pooled enemies' blood): a page costs no memory until it is first written.
// A block smaller than a page comes from the heap, where it would share its pages anyway.
void* AllocatePages(size_t bytes);
void FreePages(void* block, size_t bytes) noexcept;
// How many of the pages under a block the system holds in memory (0 for a heap block).
size_t ResidentPages(const void* block, size_t bytes);

// A standard allocator over a pair of block functions, for containers kept in such memory.
template <class T, void* (*Allocate)(size_t), void (*Free)(void*, size_t) noexcept>
struct BlockAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = BlockAllocator<U, Allocate, Free>;
    };

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U, Allocate, Free>&) noexcept {}

    T* allocate(size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { Free(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const BlockAllocator<U, Allocate, Free>&) const noexcept {
        return true;
    }
};

template <class T>
using PageAllocator = BlockAllocator<T, AllocatePages, FreePages>;

}  // namespace rt
