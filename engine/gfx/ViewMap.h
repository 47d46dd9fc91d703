#pragma once

#include <cstddef>
#include <cstring>

#include "engine/gfx/DrawList.h"
#include "engine/util/Lanes.h"
#include "engine/util/Mat4.h"

namespace rt {

static_assert(offsetof(DrawVertex, color) == sizeof(Vec3) && sizeof(DrawVertex) == 36);

// Writes a whole vertex: the position's fourth lane spills into the colour, written after it.
inline void WriteVertex(DrawVertex& out, Lanes position, Lanes color, Vec2 uv) {
    auto* bytes = reinterpret_cast<unsigned char*>(&out);
    std::memcpy(bytes, &position, sizeof position);
    std::memcpy(bytes + offsetof(DrawVertex, color), &color, sizeof color);
    out.uv = uv;
}

// A drawable's affine map to view units by columns, four lanes at once, summed left to right
// as Mat4::MultiplyPoint and Vec3's operators do.
struct ViewMap {
    Lanes ax, ay, az, origin;

    static ViewMap Of(const Mat4& m) {
        return {Lanes{m.m[0], m.m[1], m.m[2], 0}, Lanes{m.m[4], m.m[5], m.m[6], 0},
                Lanes{m.m[8], m.m[9], m.m[10], 0}, Lanes{m.m[12], m.m[13], m.m[14], 0}};
    }
    // A point of the map's z = 0 plane: ax * x + ay * y + origin.
    Lanes OfPlanePoint(Vec2 p) const { return ax * Splat(p.x) + ay * Splat(p.y) + origin; }
    Lanes OfPoint(Vec3 p) const { return ax * Splat(p.x) + ay * Splat(p.y) + az * Splat(p.z) + origin; }
};

}  // namespace rt
