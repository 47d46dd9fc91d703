#pragma once

#include <cmath>

#include "engine/util/Vec.h"

namespace rt {

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty).
struct UiAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Apply without the translation: the same sums, so adding (tx, ty) after gives Apply's bits.
    Vec2 Linear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    UiAffine operator*(const UiAffine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False for a map that squashes everything flat (a zero scale).
    bool Invert(UiAffine& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float id = 1 / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }

    static UiAffine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static UiAffine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static UiAffine Rotate(float degrees) {
        float r = degrees * 3.14159265f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

// An axis-aligned rectangle in an element's local space (y up).
struct UiRect {
    Vec2 min;
    Vec2 size;

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// Where an element is: its local rectangle and the map from local space to screen pixels
// (bottom-left origin, y up).
struct UiLayout {
    UiAffine toScreen;
    UiRect rect;
};

}  // namespace rt
