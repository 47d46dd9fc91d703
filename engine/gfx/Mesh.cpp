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
    checkedVertices_ = checkedIndices_ = 0;
    fit_ = false;
}

bool Mesh::TrianglesFit() {
    if (checkedVertices_ != vertices.size() || checkedIndices_ != triangles.size()) {
        checkedVertices_ = vertices.size();
        checkedIndices_ = triangles.size();
        fit_ = rt::TrianglesFit(triangles, vertices.size());
    }
    return fit_;
}

void Mesh::RecalculateBounds() {
    boundsCount_ = vertices.size();
    if (vertices.empty()) {
        boundsMin_ = boundsMax_ = {};
        return;
    }
    Lanes lo = LanesOf(vertices[0]), hi = lo;
    for (Vec3 v : vertices) {
        const Lanes p = LanesOf(v);
        lo = Min(lo, p);
        hi = Max(hi, p);
    }
    boundsMin_ = Vec3Of(lo);
    boundsMax_ = Vec3Of(hi);
}

}  // namespace rt
