#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

#include "engine/gfx/GrowBuffer.h"
#include "engine/util/Pages.h"

namespace rt {

// Growing keeps every element in its place, and a copy holds the same ones on its own storage.
TEST(GrowBuffer, KeepsItsElementsAsItGrowsAndWhenCopied) {
    GrowBuffer<uint32_t> buffer;
    for (uint32_t i = 0; i < 5000; i += 7) {
        uint32_t* room = buffer.Append(7);
        for (uint32_t k = 0; k < 7; ++k) room[k] = i + k;
    }
    buffer.Drop(3);
    const GrowBuffer<uint32_t> copy = buffer;
    ASSERT_EQ(copy.size(), buffer.size());
    EXPECT_NE(copy.data(), buffer.data());
    for (size_t i = 0; i < buffer.size(); ++i) {
        ASSERT_EQ(buffer[i], i);
        ASSERT_EQ(copy[i], i);
    }
}

// Room a frame has not reached is never written, so its pages take no memory.
TEST(GrowBuffer, RoomNotYetWrittenTakesNoMemory) {
    GrowBuffer<uint32_t> buffer;
    constexpr size_t kCount = size_t{4} << 20;  // 16 MiB
    *buffer.Append(kCount) = 1;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(buffer.data());
    const uintptr_t first = (start + page - 1) / page * page;
    const size_t bytes = (start + kCount * sizeof(uint32_t) - first) / page * page;
    const size_t pages = bytes / page;
    // A huge page where the system hands them out freely is still far less than all of it.
    EXPECT_LT(ResidentPages(reinterpret_cast<const void*>(first), bytes), pages / 4);
}

}  // namespace rt
