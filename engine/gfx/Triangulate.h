#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/util/Vec.h"

namespace rt {

// Cuts a simple polygon (either winding, no holes) into triangles by ear clipping. Appends
// index triples into `points` to `out`, each turning the same way as the polygon. Returns
// false for fewer than three points or a polygon it cannot cut; such a polygon appends nothing,
// or with `keepFound` the triangles cut before it gave up.
bool Triangulate(std::span<const Vec2> points, std::vector<uint32_t>& out, bool keepFound = false);

}  // namespace rt
