/*
 * Checks PageAllocator through a vector of 32-bit integers: how many pages a large block really
 * occupies, and whether values survive while the storage grows and shrinks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "engine/util/Pages.h"

namespace rt {
namespace {

using PagedInts = std::vector<uint32_t, PageAllocator<uint32_t>>;

TEST(Pages, ALargeReserveCostsAPageOnlyWhereItIsWritten) {
    const size_t perPage = static_cast<size_t>(sysconf(_SC_PAGESIZE)) / sizeof(uint32_t);
    PagedInts values;
    values.reserve(100 * perPage);
    const size_t bytes = values.capacity() * sizeof(uint32_t);
    EXPECT_EQ(ResidentPages(values.data(), bytes), 0u);
    values.push_back(7);
    EXPECT_EQ(ResidentPages(values.data(), bytes), 1u);
    // 50 * perPage values fill 50 pages exactly, so the one extra value touches page 51. The
    // reserved capacity already covers it, so the block does not move.
    values.resize(50 * perPage + 1);  // zeroes the first 51 pages
    EXPECT_EQ(ResidentPages(values.data(), bytes), 51u);
    EXPECT_EQ(values[0], 7u);
}

TEST(Pages, ABlockKeepsItsValuesAsItGrowsPastAPageAndShrinksBack) {
    PagedInts values;
    // 20000 values take 80000 bytes, so the vector reallocates repeatedly on the way.
    for (uint32_t i = 0; i < 20000; ++i) values.push_back(i * 3);
    values.resize(10);
    values.shrink_to_fit();  // back from pages of its own to the heap
    ASSERT_EQ(values.size(), 10u);
    for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(values[i], i * 3);
    PagedInts copy = values;
    EXPECT_EQ(copy, values);
}

}  // namespace
}  // namespace rt
