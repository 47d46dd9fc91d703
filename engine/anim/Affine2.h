#pragma once

#include <cmath>

#include "engine/util/Vec.h"

namespace rt {

// A 2D affine map [a b x; c d y]; bones' world poses and the skeleton's root.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * 0.017453292519943295f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, t.x, t.y};
    }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.x + b * o.y + x, c * o.x + d * o.y + y};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    Vec2 Translation() const { return {x, y}; }
    float Determinant() const { return a * d - b * c; }
    bool Mirrored() const { return Determinant() < 0; }
    Affine2 Inverse() const {
        float det = Determinant();
        float inv = std::fabs(det) > 1e-12f ? 1 / det : 0;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.x = -(r.a * x + r.b * y);
        r.y = -(r.c * x + r.d * y);
        return r;
    }
    // Direction of the local x axis, degrees.
    float XAxisDegrees() const { return std::atan2(c, a) * 57.29577951308232f; }
    // The rotation that, with x scale -1 when mirrored, gives this map (for followers).
    float UnmirroredDegrees() const {
        return Mirrored() ? std::atan2(-c, -a) * 57.29577951308232f : XAxisDegrees();
    }
};

}  // namespace rt
