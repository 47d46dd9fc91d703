#include "engine/util/Mat4.h"

#include <cmath>

#include "engine/util/Lanes.h"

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
    Mat4 r = (e.x == 0 && e.y == 0 && e.z == 0) ? Mat4{} : Rotation(e);
    for (int i = 0; i < 3; ++i) {
        r.m[0 + i] *= s.x;
        r.m[4 + i] *= s.y;
        r.m[8 + i] *= s.z;
    }
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // A column of the product is this matrix's columns weighted by the other's column. Every
    // transform here is affine, so the bottom row is set rather than summed.
    const Lanes c0 = LoadLanes(&m[0]), c1 = LoadLanes(&m[4]), c2 = LoadLanes(&m[8]), c3 = LoadLanes(&m[12]);
    Mat4 r;
#pragma GCC unroll 4  // every transform under the moving root makes two products a frame
    for (int c = 0; c < 4; ++c) {
        const float* oc = &o.m[c * 4];
        StoreLanes(&r.m[c * 4],
                   c0 * Splat(oc[0]) + c1 * Splat(oc[1]) + c2 * Splat(oc[2]) + c3 * Splat(oc[3]));
    }
    r.m[3] = r.m[7] = r.m[11] = 0;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float* a = m;
    float det = a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
                a[8] * (a[1] * a[6] - a[5] * a[2]);
    Mat4 r;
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
    Vec3 t = r.MultiplyVector({a[12], a[13], a[14]});
    r.m[12] = -t.x; r.m[13] = -t.y; r.m[14] = -t.z;
    return r;
}

}  // namespace rt
