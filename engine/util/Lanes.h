#pragma once

#include <algorithm>
#include <cstring>

#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

// Four floats worked at once where the compiler has vector types: the release build's -O2
// leaves the per-vertex and matrix sums scalar. Each lane makes the same operations in the
// same order as the scalar sums, so the results are the same to the bit.
#if defined(__GNUC__)
using Lanes = float __attribute__((vector_size(16)));
#else
struct Lanes {
    float v[4];
    friend Lanes operator+(Lanes a, Lanes b) {
        return {a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]};
    }
    friend Lanes operator-(Lanes a, Lanes b) {
        return {a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3]};
    }
    friend Lanes operator*(Lanes a, Lanes b) {
        return {a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]};
    }
};
#endif

static_assert(sizeof(Lanes) == sizeof(Color));

inline Lanes Splat(float s) { return Lanes{s, s, s, s}; }
inline Lanes LoadLanes(const float* four) {
    Lanes l;
    std::memcpy(&l, four, sizeof l);
    return l;
}
inline void StoreLanes(float* four, Lanes l) { std::memcpy(four, &l, sizeof l); }
inline Lanes LanesOf(Vec3 v) { return Lanes{v.x, v.y, v.z, 0}; }
inline Lanes LanesOf(const Color& c) { return LoadLanes(&c.r); }
inline Vec3 Vec3Of(Lanes l) {
    Vec3 v;
    std::memcpy(static_cast<void*>(&v), &l, sizeof v);  // Vec3 is three plain floats
    return v;
}
// std::min and std::max lane by lane, with their answers for equal and unordered lanes.
#if defined(__GNUC__)
inline Lanes Min(Lanes a, Lanes b) { return b < a ? b : a; }
inline Lanes Max(Lanes a, Lanes b) { return a < b ? b : a; }
#else
inline Lanes Min(Lanes a, Lanes b) {
    return {std::min(a.v[0], b.v[0]), std::min(a.v[1], b.v[1]), std::min(a.v[2], b.v[2]),
            std::min(a.v[3], b.v[3])};
}
inline Lanes Max(Lanes a, Lanes b) {
    return {std::max(a.v[0], b.v[0]), std::max(a.v[1], b.v[1]), std::max(a.v[2], b.v[2]),
            std::max(a.v[3], b.v[3])};
}
#endif
inline Color ColorOf(Lanes l) {
    Color c;
    std::memcpy(static_cast<void*>(&c), &l, sizeof c);  // Color is four plain floats
    return c;
}

}  // namespace rt
