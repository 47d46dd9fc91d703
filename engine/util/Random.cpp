/*
 * Steps a 64-bit linear congruential state and scrambles each old state into 32 output bits. The
 * integer and float ranges draw from that one sequence, so the order and number of calls decide
 * what later calls return.
 */
#include "engine/util/Random.h"

namespace rt {

// PCG32 (O'Neill): small, fast and well distributed.
void Random::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period of 2^64.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int, as from INT_MIN to INT_MAX.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the distribution exact for spans that do not divide 2^32.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t v;
    // With a span of 10, 2^32 % 10 is 6, so the six draws from 4294967290 up are thrown away and
    // each remainder stays equally likely. A call may therefore use more than one draw.
    do {
        v = NextU32();
    } while (v >= limit);
    return static_cast<int>(min + static_cast<int64_t>(v % span));
}

float Random::Value() {
    constexpr uint32_t kMax = (1u << 24) - 1;
    // 24 bits fit a float exactly, and dividing by the largest such value lets the result reach 1.
    return static_cast<float>(NextU32() >> 8 & kMax) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    float v = min + (max - min) * Value();
    // Rounding in the sum can land just above max.
    return v > max ? max : v;
}

}  // namespace rt
