/*
 * Maintains what a mesh caches about its geometry: its bounds and whether its indices fit. Both
 * are tied to element counts, not contents, so an edit that keeps the counts goes unnoticed until
 * Clear or, for the bounds, RecalculateBounds.
 */
#include "engine/gfx/Mesh.h"

#include <algorithm>

#include "engine/gfx/DrawList.h"
#include "engine/util/Lanes.h"

namespace rt {

void Mesh::Clear() {
    vertices.clear();
    colors.clear();
    uvs.clear();
    triangles.clear();
    boundsMin_ = boundsMax_ = {};
    boundsCount_ = 0;
    // Zeroed so that a rebuild with the same counts is checked again.
    checkedVertices_ = checkedIndices_ = 0;
    fit_ = false;
}

bool Mesh::TrianglesFit() {
    if (checkedVertices_ != vertices.size() || checkedIndices_ != triangles.size()) {
        checkedVertices_ = vertices.size();
        checkedIndices_ = triangles.size();
        // Qualified, as the member's own name hides the free function.
        fit_ = rt::TrianglesFit(triangles, vertices.size());
    }
    return fit_;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsCount_ = 0;
        boundsMin_ = boundsMax_ = {};
        return;
    }
    RecalculateBounds(1, vertices[0], vertices[0]);
}

void Mesh::RecalculateBounds(size_t known, Vec3 knownMin, Vec3 knownMax) {
    if (known == 0 || known > vertices.size()) return RecalculateBounds();
    // Folded on in the vertices' order, so equal values keep the first one's sign.
    Lanes lo = LanesOf(knownMin), hi = LanesOf(knownMax);
    // With 6 vertices and 4 known, only indices 4 and 5 are folded in.
    for (size_t i = known; i < vertices.size(); ++i) {
        const Lanes p = LanesOf(vertices[i]);
        lo = Min(lo, p);
        hi = Max(hi, p);
    }
    boundsCount_ = vertices.size();
    boundsMin_ = Vec3Of(lo);
    boundsMax_ = Vec3Of(hi);
}

}  // namespace rt
