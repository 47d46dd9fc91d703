#pragma once

#include <cmath>

namespace rt {

// Rises from 0 to `length` and falls back to 0 every 2 × length units of t.
inline float PingPongValue(float t, float length) {
    if (length <= 0) return 0;
    float r = t - std::floor(t / (2 * length)) * 2 * length;
    return length - std::fabs(r - length);
}

}  // namespace rt
