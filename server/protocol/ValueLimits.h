#pragma once
// The highest value of each category a real game can post. Every kill scores at most 150 points and a
// title record grows by about one strike per won title fight, so these bounds sit far above any honest
// run while a forged 2^31 - 1 is refused.

#include <cstdint>

#include "server/protocol/BoardRecords.h"

namespace board {

inline constexpr int32_t kMaxBeltLevel = 100'000;
inline constexpr int32_t kMaxCoinCombo = 1'000'000;
inline constexpr int32_t kMaxScore = 100'000'000;
// From this belt level on the value is a title record; the best one holds the title.
inline constexpr int32_t kTitleLevel = 16;

inline constexpr int32_t MaxValue(Category c) {
    return c == Category::BeltLevel ? kMaxBeltLevel : c == Category::CoinCombo ? kMaxCoinCombo : kMaxScore;
}

inline constexpr bool IsReachable(Category c, int64_t value) { return value >= 0 && value <= MaxValue(c); }

}  // namespace board
