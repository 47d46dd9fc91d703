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

template <class T>
struct PageAllocator {
    using value_type = T;

    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) noexcept {}

    T* allocate(size_t count) { return static_cast<T*>(AllocatePages(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { FreePages(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const PageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace rt
