#include "engine/gfx/Mesh.h"

#include <algorithm>

#include "engine/gfx/DrawList.h"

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
    boundsMin_ = boundsMax_ = vertices[0];
    for (Vec3 v : vertices) {
        boundsMin_ = {std::min(boundsMin_.x, v.x), std::min(boundsMin_.y, v.y), std::min(boundsMin_.z, v.z)};
        boundsMax_ = {std::max(boundsMax_.x, v.x), std::max(boundsMax_.y, v.y), std::max(boundsMax_.z, v.z)};
    }
}

}  // namespace rt
