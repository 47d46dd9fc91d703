#pragma once

#include <cstddef>
#include <vector>

namespace rt {

// Memory for the room an interface element keeps from the start but may never fill: the
// triangles and characters of labels on screens a run never shows, of markers of pooled enemies
// never sent in. Blocks come in power-of-two sizes from whole pages of their own, with no
// headers between them, so pages nobody writes cost no memory; on the heap the headers of
// their neighbours would keep every page in use. Freed blocks are reused, never given back.
void* AllocateKeptRoom(size_t bytes);
void FreeKeptRoom(void* block, size_t bytes) noexcept;

template <class T>
struct KeptRoomAllocator {
    using value_type = T;

    KeptRoomAllocator() = default;
    template <class U>
    KeptRoomAllocator(const KeptRoomAllocator<U>&) noexcept {}

    T* allocate(size_t count) { return static_cast<T*>(AllocateKeptRoom(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { FreeKeptRoom(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const KeptRoomAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using KeptVector = std::vector<T, KeptRoomAllocator<T>>;

}  // namespace rt
