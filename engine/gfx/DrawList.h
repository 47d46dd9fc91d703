#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/gfx/GrowBuffer.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

// 0 means "no texture": plain coloured triangles.
using TextureId = uint32_t;

struct DrawVertex {
    // World pass: view units (x right, y up, z the distance in front of the camera), so each
    // vertex is transformed once, by worldToView x localToWorld. Screen pass: pixels, y down.
    Vec3 position;
    Color color;
    Vec2 uv;
};

// A rectangle of the screen (or a target) in whole pixels, x and y of its top-left corner.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};

// One drawable's triangles with the keys the renderer sorts by.
struct DrawItem {
    int sortingOrder = 0;
    float depth = 0;  // world pass: distance along the camera's view; larger is drawn first
    TextureId texture = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool lit = true;           // world pass: takes ambient tint and fog
    uint32_t firstVertex = 0;  // the item's vertices are [firstVertex, firstVertex + vertexCount)
    uint32_t vertexCount = 0;
    // A drawable's own triangles, used in place of the list's indices from firstIndex.
    const uint32_t* sharedIndices = nullptr;
    bool flat = false;  // world pass: every vertex lies at the first one's distance
    std::optional<ScreenRect> clip = std::nullopt;  // only its pixels within this rectangle are drawn
};

// True when every whole triple of `triangles` indexes one of `vertexCount` vertices.
bool TrianglesFit(std::span<const uint32_t> triangles, size_t vertexCount);

// Triangles collected for one pass. Cleared, not freed, between frames. Indices are relative
// to their item's first vertex and lie within its vertices: AddTriangles checks what it is
// given, the other adders take indices their caller made from the vertices it added or
// checked once when it made them.
class DrawList {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        items.clear();
    }

    // Starts a new item; following vertices and triangles belong to it.
    void BeginItem(int sortingOrder, float depth, TextureId texture = 0, bool lit = true) {
        items.push_back({sortingOrder, depth, texture, static_cast<uint32_t>(indices.size()), 0, lit,
                         static_cast<uint32_t>(vertices.size()), 0});
    }
    // Returns the vertex's index relative to the current item.
    uint32_t AddVertex(Vec3 p, Color c, Vec2 uv = {}) {
        vertices.push_back({p, c, uv});
        return items.back().vertexCount++;
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        uint32_t* out = AddIndices(3);
        out[0] = a;
        out[1] = b;
        out[2] = c;
    }
    // Room for `count` vertices of the current item, to be written in place.
    DrawVertex* AddVertices(size_t count) {
        items.back().vertexCount += static_cast<uint32_t>(count);
        return vertices.Append(count);
    }
    // Room for `count` indices of the current item, to be written in place.
    uint32_t* AddIndices(size_t count) {
        items.back().indexCount += static_cast<uint32_t>(count);
        return indices.Append(count);
    }
    // Triangles as index triples relative to the current item's vertex `offset`, checked
    // against the item's vertices so far: triangles reaching past them are left out.
    void AddTriangles(std::span<const uint32_t> relative, uint32_t offset = 0);
    // The current item draws `triangles` (whole triples, checked against its vertices when
    // they were made), read in place: they must outlive the pass.
    void UseTriangles(std::span<const uint32_t> triangles) {
        items.back().sharedIndices = triangles.data();
        items.back().indexCount = static_cast<uint32_t>(triangles.size() - triangles.size() % 3);
    }
    const uint32_t* Indices(const DrawItem& item) const {
        return item.sharedIndices ? item.sharedIndices : indices.data() + item.firstIndex;
    }
    // Two triangles over four vertices given in order around the quad.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    // The current item's vertices all lie at one distance: a plane facing the camera.
    void MarkFlat() { items.back().flat = true; }
    // The index, relative to the current item, the next vertex added will have.
    uint32_t NextVertex() const { return items.back().vertexCount; }

    GrowBuffer<DrawVertex> vertices;
    GrowBuffer<uint32_t> indices;
    std::vector<DrawItem> items;
};

}  // namespace rt
