#pragma once

#include <cstddef>
#include <vector>

#include "engine/util/Pages.h"

namespace rt {

// Memory for the room an interface element keeps from the start but may never fill: the
// triangles and characters of labels on screens a run never shows, of markers of pooled enemies
// never sent in. Blocks come in steps of 64 bytes from whole pages of their own, with no
// headers between them, so pages nobody writes cost no memory; on the heap the headers of
// their neighbours would keep every page in use. Freed blocks are reused, never given back.
void* AllocateKeptRoom(size_t bytes);
void FreeKeptRoom(void* block, size_t bytes) noexcept;

template <class T>
using KeptRoomAllocator = BlockAllocator<T, AllocateKeptRoom, FreeKeptRoom>;

template <class T>
using KeptVector = std::vector<T, KeptRoomAllocator<T>>;

// Whole pages for a cache's kept nodes (the first buffer of its monotonic resource): only the
// nodes written take memory.
class KeptBlock {
public:
    explicit KeptBlock(size_t bytes) : bytes_(bytes), data_(AllocatePages(bytes)) {}
    ~KeptBlock() { FreePages(data_, bytes_); }
    KeptBlock(const KeptBlock&) = delete;
    KeptBlock& operator=(const KeptBlock&) = delete;

    void* Data() const { return data_; }
    size_t Size() const { return bytes_; }

private:
    size_t bytes_;
    void* data_;
};

}  // namespace rt
