#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

#include "engine/gfx/DrawList.h"
#include "engine/ui/KeptRoom.h"
#include "engine/util/Pages.h"

namespace rt {
namespace {

size_t ResidentPagesUnder(const void* block) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(block) & ~(page - 1);
    return ResidentPages(reinterpret_cast<const void*>(start), page);
}

// A screen's labels are made together and keep room for 16 characters' quads each.
TEST(KeptRoom, RoomNobodyWritesCostsNoMemoryAndFreedRoomIsReused) {
    std::vector<KeptVector<DrawVertex>> labels(40);
    for (auto& room : labels) room.reserve(64);
    for (const auto& room : labels) EXPECT_EQ(ResidentPagesUnder(room.data()), 0u);
    labels[7].push_back({});  // one label drawn
    EXPECT_EQ(ResidentPagesUnder(labels[7].data()), 1u);
    EXPECT_EQ(ResidentPagesUnder(labels[6].data()), 0u);
    EXPECT_EQ(ResidentPagesUnder(labels[8].data()), 0u);

    const DrawVertex* freed = labels[20].data();
    KeptVector<DrawVertex>().swap(labels[20]);
    KeptVector<DrawVertex> next;
    next.reserve(64);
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
