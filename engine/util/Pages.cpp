/*
 * Hands out zero-filled private mappings for large blocks and heap memory for small ones, and
 * counts how much of a mapping is resident. No header is kept with a block: its byte count alone
 * tells where it came from, so callers must pass the same count again.
 */
#include "engine/util/Pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <vector>

namespace rt {

namespace {
size_t PageSize() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}
}  // namespace

void* AllocatePages(size_t bytes) {
    // FreePages and ResidentPages repeat this test; all three must agree, or a heap block would
    // reach munmap.
    if (bytes < PageSize()) return ::operator new(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    // Where the system hands out huge pages freely, one written particle would take 2 MiB.
    madvise(block, bytes, MADV_NOHUGEPAGE);
    return block;
}

void FreePages(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes < PageSize())
        ::operator delete(block);
    else
        munmap(block, bytes);
}

size_t ResidentPages(const void* block, size_t bytes) {
    if (!block || bytes < PageSize()) return 0;
    // mincore writes one byte per page, a partial last page included: with 4096-byte pages, 10000
    // bytes need 3 entries.
    std::vector<unsigned char> pages((bytes + PageSize() - 1) / PageSize());
    if (mincore(const_cast<void*>(block), bytes, pages.data()) != 0) return 0;
    size_t resident = 0;
    // Only the lowest bit of each entry is defined; the others are reserved.
    for (unsigned char page : pages) resident += page & 1;
    return resident;
}

}  // namespace rt
