#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

// A run-time mesh in local units. Clear keeps the storage, so a mesh rebuilt each time with
// no more vertices than before does not allocate.
class Mesh final {
public:
    std::vector<Vec3> vertices;
    std::vector<Color> colors;  // empty, or one per vertex
    std::vector<Vec2> uvs;      // empty, or one per vertex
    std::vector<uint32_t> triangles;

    void Clear();
    // Renderers skip a mesh whose bounds lie off screen, once the bounds are worked out for
    // its present vertices; call it again after changing them.
    void RecalculateBounds();
    // The same, when the first `known` vertices are as they were when their bounds were found.
    void RecalculateBounds(size_t known, Vec3 knownMin, Vec3 knownMax);
    bool BoundsKnown() const { return !vertices.empty() && boundsCount_ == vertices.size(); }
    Vec3 BoundsMin() const { return boundsMin_; }
    Vec3 BoundsMax() const { return boundsMax_; }
    Vec3 BoundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
    // Whether every triangle lies within the vertices; checked again when either count
    // changes (Clear before rebuilding in place).
    bool TrianglesFit();

private:
    Vec3 boundsMin_, boundsMax_;
    size_t boundsCount_ = 0;  // the vertex count the bounds were worked out for
    size_t checkedVertices_ = 0, checkedIndices_ = 0;
    bool fit_ = false;
};

}  // namespace rt
