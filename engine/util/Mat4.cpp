/*
 * Builds transforms from translation, Euler angles and scale, and inverts them. Element (row,
 * column) is at m[column * 4 + row], so m[12] to m[14] hold the translation.
 */
#include "engine/util/Mat4.h"

#include <cmath>

namespace rt {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.f;
}

Mat4 Mat4::Rotation(Vec3 e) {
    float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
    float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
    float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    Mat4 rx, ry, rz;
    rx.m[5] = cx; rx.m[6] = sx; rx.m[9] = -sx; rx.m[10] = cx;
    ry.m[0] = cy; ry.m[2] = -sy; ry.m[8] = sy; ry.m[10] = cy;
    rz.m[0] = cz; rz.m[1] = sz; rz.m[4] = -sz; rz.m[5] = cz;
    return ry * rx * rz;
}

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    // Without rotation the identity stands in, which saves six trigonometric calls and two matrix
    // products.
    Mat4 r = (e.x == 0 && e.y == 0 && e.z == 0) ? Mat4{} : Rotation(e);
    // Scaling the columns applies the scale before the rotation: with s.x = 2, 90 degrees about z
    // and t = (10, 0, 0), the point (1, 0, 0) goes to (10, 2, 0).
    for (int i = 0; i < 3; ++i) {
        r.m[0 + i] *= s.x;
        r.m[4 + i] *= s.y;
        r.m[8 + i] *= s.z;
    }
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
    return r;
}

Mat4 Mat4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float* a = m;
    float det = a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
                a[8] * (a[1] * a[6] - a[5] * a[2]);
    Mat4 r;
    // A flattened transform, such as one with a zero scale, has no inverse and yields the
    // identity. Very small scales do too: 0.00005 on all axes gives a determinant of 1.25e-13.
    if (std::fabs(det) < 1e-12f) return r;
    float id = 1.f / det;
    r.m[0] = (a[5] * a[10] - a[9] * a[6]) * id;
    r.m[1] = -(a[1] * a[10] - a[9] * a[2]) * id;
    r.m[2] = (a[1] * a[6] - a[5] * a[2]) * id;
    r.m[4] = -(a[4] * a[10] - a[8] * a[6]) * id;
    r.m[5] = (a[0] * a[10] - a[8] * a[2]) * id;
    r.m[6] = -(a[0] * a[6] - a[4] * a[2]) * id;
    r.m[8] = (a[4] * a[9] - a[8] * a[5]) * id;
    r.m[9] = -(a[0] * a[9] - a[8] * a[1]) * id;
    r.m[10] = (a[0] * a[5] - a[4] * a[1]) * id;
    // Undoing q = A * p + t gives p = A^-1 * q - A^-1 * t, so this needs the nine elements above
    // finished first.
    Vec3 t = r.MultiplyVector({a[12], a[13], a[14]});
    r.m[12] = -t.x; r.m[13] = -t.y; r.m[14] = -t.z;
    return r;
}

}  // namespace rt
