#include "engine/ui/KeptRoom.h"

#include <array>
#include <mutex>
#include <new>

#include "engine/util/Pages.h"

namespace rt {

namespace {

// Smaller blocks share their pages on the heap as well; larger ones take pages of their own.
// Sizes are rounded up to a step of 64 bytes, so the pages of room that is drawn hold little
// besides it.
constexpr size_t kStep = 64, kLargest = 4096;
constexpr size_t kChunkBytes = 64 * 1024;
constexpr size_t kClasses = kLargest / kStep;

struct SizeClass {
    void* freed = nullptr;  // a list threaded through the freed blocks
    char* next = nullptr;   // blocks never handed out, never written
    char* end = nullptr;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, kClasses> classes;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // outlives every element, whatever order statics end in
    return *pool;
}

size_t ClassOf(size_t bytes) { return (bytes - 1) / kStep; }

}  // namespace

void* AllocateKeptRoom(size_t bytes) {
    if (bytes < kStep || bytes > kLargest) return AllocatePages(bytes);
    const size_t index = ClassOf(bytes), size = (index + 1) * kStep;
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[index];
    if (void* block = c.freed) {
        c.freed = *static_cast<void**>(block);
        return block;
    }
    if (static_cast<size_t>(c.end - c.next) < size) {
        c.next = static_cast<char*>(AllocatePages(kChunkBytes));
        c.end = c.next + kChunkBytes;
    }
    void* block = c.next;
    c.next += size;
    return block;
}

void FreeKeptRoom(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes < kStep || bytes > kLargest) return FreePages(block, bytes);
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[ClassOf(bytes)];
    *static_cast<void**>(block) = c.freed;
    c.freed = block;
}

}  // namespace rt
