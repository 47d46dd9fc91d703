#pragma once

#include "engine/util/Vec.h"

namespace rt {

// Column-major 4x4 affine transform (the bottom row stays 0 0 0 1). Euler angles are in degrees and applied Z, then X, then Y,
// so a rotation about z alone is the plain 2D rotation the game mostly uses.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
    static Mat4 Rotation(Vec3 eulerDegrees);

    Mat4 operator*(const Mat4& o) const;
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
