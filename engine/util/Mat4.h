#pragma once

#include "engine/util/Lanes.h"
#include "engine/util/Vec.h"

namespace rt {

// Column-major 4x4 affine transform (the bottom row stays 0 0 0 1). Euler angles are in degrees and applied
// Z, then X, then Y, so a rotation about z alone is the plain 2D rotation the game mostly uses.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
    static Mat4 Rotation(Vec3 eulerDegrees);

    // Inline, its columns unrolled: every transform under the moving root makes two a frame.
    Mat4 operator*(const Mat4& o) const {
        // Every transform here is affine, so the bottom row is set rather than summed.
        Mat4 r;
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) StoreLanes(&r.m[c * 4], ProductColumn(o, c));
        r.m[3] = r.m[7] = r.m[11] = 0;
        r.m[15] = 1;
        return r;
    }
    // Column `c` of this × o, its bottom row summed (0 for the first three, 1 for the last, in
    // an affine product): this matrix's columns weighted by o's column. For callers that need
    // only some columns of a product.
    Lanes ProductColumn(const Mat4& o, int c) const {
        const float* oc = &o.m[c * 4];
        return LoadLanes(&m[0]) * Splat(oc[0]) + LoadLanes(&m[4]) * Splat(oc[1]) +
               LoadLanes(&m[8]) * Splat(oc[2]) + LoadLanes(&m[12]) * Splat(oc[3]);
    }
    // Inline: drawables run these for every vertex.
    Vec3 MultiplyPoint(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    Vec3 MultiplyVector(Vec3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    Mat4 Inverse() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace rt
