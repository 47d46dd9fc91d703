#include "engine/gfx/DrawList.h"

#include <algorithm>

namespace rt {

bool TrianglesFit(std::span<const uint32_t> triangles, size_t vertexCount) {
    const size_t count = triangles.size() - triangles.size() % 3;
    for (size_t i = 0; i < count; ++i)
        if (triangles[i] >= vertexCount) return false;
    return true;
}

void DrawList::AddTriangles(std::span<const uint32_t> relative, uint32_t offset) {
    const size_t count = relative.size() - relative.size() % 3;
    const uint64_t room = items.back().vertexCount;
    // Written while the highest index is found: the usual case needs one pass, and the
    // filtering below reads only `relative`, so it can write over the same room.
    uint32_t* out = AddIndices(count);
    uint32_t highest = 0;
    for (size_t i = 0; i < count; ++i) {
        highest = std::max(highest, relative[i]);
        out[i] = offset + relative[i];
    }
    if (uint64_t{highest} + offset < room) return;
    size_t kept = 0;
    for (size_t i = 0; i < count; i += 3) {
        const uint32_t* t = &relative[i];
        if (uint64_t{std::max({t[0], t[1], t[2]})} + offset >= room) continue;
        for (int k = 0; k < 3; ++k) out[kept++] = offset + t[k];
    }
    indices.Drop(count - kept);
    items.back().indexCount -= static_cast<uint32_t>(count - kept);
}

}  // namespace rt
