/*
 * Collects one graphic's vertices and indices, cut into runs by texture. BeginRun must come before
 * vertices or triangles are added, as they go to the last run. Callers number vertices from their
 * own BeginRun, and the stored indices are shifted to count from the start of the shared run.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <limits>

namespace rt {

void UiTriangles::FindBounds() {
    if (vertices.empty()) {
        low = Vec2{1, 1} * std::numeric_limits<float>::infinity();
        high = -low;
        return;
    }
    low = high = vertices[0].position.xy();
    for (const DrawVertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
}

void UiMesh::BeginRun(TextureId texture) {
    if (out_.runs.empty() || CurrentRun().texture != texture) out_.runs.push_back({texture, 0, 0});
    // A second quad on the same texture joins the run with a base of 4, so its index 0 is stored
    // as 4.
    runBase_ = CurrentRun().vertexCount;
}

uint32_t UiMesh::Vertex(Vec2 local, Color color, Vec2 uv) {
    out_.vertices.push_back({Point(local), color, uv});
    return CurrentRun().vertexCount++ - runBase_;
}

void UiMesh::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    out_.indices.insert(out_.indices.end(), {runBase_ + a, runBase_ + b, runBase_ + c});
    CurrentRun().indexCount += 3;
}

DrawVertex* UiMesh::Vertices(size_t count) {
    CurrentRun().vertexCount += static_cast<uint32_t>(count);
    out_.vertices.resize(out_.vertices.size() + count);
    // Good only until more vertices are added, as growing the list may move it.
    return out_.vertices.data() + out_.vertices.size() - count;
}

void UiMesh::Triangles(std::span<const uint32_t> relative) {
    // Only vertices added since BeginRun count, so they must be added before their triangles or
    // the triples are dropped.
    const uint32_t room = CurrentRun().vertexCount - runBase_;
    for (size_t i = 0; i + 3 <= relative.size(); i += 3) {
        const uint32_t* t = &relative[i];
        if (std::max({t[0], t[1], t[2]}) >= room) continue;
        Triangle(t[0], t[1], t[2]);
    }
}

void UiMesh::Quad(Vec2 min, Vec2 max, Color color, TextureId texture, Vec2 uvTopLeft, Vec2 uvBottomRight) {
    BeginRun(texture);
    const uint32_t first = Vertex({min.x, max.y}, color, uvTopLeft);
    Vertex({max.x, max.y}, color, {uvBottomRight.x, uvTopLeft.y});
    Vertex({max.x, min.y}, color, uvBottomRight);
    Vertex({min.x, min.y}, color, {uvTopLeft.x, uvBottomRight.y});
    Triangle(first, first + 1, first + 2);
    Triangle(first, first + 2, first + 3);
}

}  // namespace rt
