#pragma once

#include "engine/util/Lanes.h"
#include "engine/util/Vec.h"

namespace rt {

// Column-major 4x4 affine transform (the bottom row stays 0 0 0 1). Euler angles are in degrees and applied Z, then X, then Y,
// so a rotation about z alone is the plain 2D rotation the game mostly uses.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
    static Mat4 Rotation(Vec3 eulerDegrees);

    // Inline, its columns unrolled: every transform under the moving root makes two a frame.
    Mat4 operator*(const Mat4& o) const {
        // A column of the product is this matrix's columns weighted by the other's column. Every
        // transform here is affine, so the bottom row is set rather than summed.
        const Lanes c0 = LoadLanes(&m[0]), c1 = LoadLanes(&m[4]), c2 = LoadLanes(&m[8]),
                    c3 = LoadLanes(&m[12]);
        Mat4 r;
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
            const float* oc = &o.m[c * 4];
            StoreLanes(&r.m[c * 4],
                       c0 * Splat(oc[0]) + c1 * Splat(oc[1]) + c2 * Splat(oc[2]) + c3 * Splat(oc[3]));
        }
        r.m[3] = r.m[7] = r.m[11] = 0;
        r.m[15] = 1;
        return r;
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
