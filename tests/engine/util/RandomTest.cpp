/*
 * Pins down the ranges and the repeatability of Random: integer ranges leave out the top, float
 * ranges may reach it, and a seed fixes the sequence.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace rt {

TEST(Random, IntegerRangeExcludesTheTopAndCoversTheRest) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty or reversed range has no value to pick, so the lower bound comes back.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random r(3);
    float lo = 10, hi = -10;
    // About 200000 * 0.0001 = 20 draws should land within 0.0001 of each end, so missing either is
    // very unlikely.
    for (int i = 0; i < 200000; ++i) {
        float v = r.Range(2.f, 3.f);
        ASSERT_GE(v, 2.f);
        ASSERT_LE(v, 3.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 2.0001f);
    EXPECT_GT(hi, 2.9999f);
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextU32();
        ASSERT_EQ(x, b.NextU32());
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    Random fresh(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), fresh.Range(0, 1000));
}

}  // namespace rt
