#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/ui/KeptRoom.h"
#include "engine/util/Pages.h"

namespace rt {
namespace {

uintptr_t PageSize() { return static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)); }

// The pages under a block's room.
void AddPagesUnder(const KeptVector<DrawVertex>& block, std::set<uintptr_t>& pages) {
    const auto begin = reinterpret_cast<uintptr_t>(block.data());
    const uintptr_t end = begin + block.capacity() * sizeof(DrawVertex);
    for (uintptr_t page = begin & ~(PageSize() - 1); page < end; page += PageSize()) pages.insert(page);
}

size_t Resident(const std::set<uintptr_t>& pages) {
    size_t n = 0;
    for (uintptr_t page : pages) n += ResidentPages(reinterpret_cast<const void*>(page), PageSize());
    return n;
}

// A screen's labels are made together and keep room for their characters' quads.
TEST(KeptRoom, RoomNobodyWritesCostsNoMemoryAndFreedRoomIsReused) {
    std::vector<KeptVector<DrawVertex>> labels(40);
    for (auto& room : labels) room.reserve(100);
    std::set<uintptr_t> pages, drawn;
    for (const auto& room : labels) AddPagesUnder(room, pages);
    ASSERT_GT(pages.size(), 30u);
    EXPECT_EQ(Resident(pages), 0u);
    labels[7].resize(100);  // one label drawn, every quad of it
    AddPagesUnder(labels[7], drawn);
    EXPECT_EQ(Resident(pages), Resident(drawn));
    EXPECT_EQ(Resident(drawn), drawn.size());

    const DrawVertex* freed = labels[20].data();
    KeptVector<DrawVertex>().swap(labels[20]);
    KeptVector<DrawVertex> next;
    next.reserve(100);
    EXPECT_EQ(next.data(), freed);
}

TEST(KeptRoom, RoomKeepsItsValuesAsItGrowsFromTheHeapThroughThePoolToPagesAndBack) {
    KeptVector<uint32_t> values;  // 4 B, 64 B, ... 4 KiB, then pages of its own
    for (uint32_t i = 0; i < 5000; ++i) values.push_back(i * 3);
    values.resize(10);
    values.shrink_to_fit();
    for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(values[i], i * 3);
}

}  // namespace
}  // namespace rt
