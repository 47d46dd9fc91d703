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
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace rt
