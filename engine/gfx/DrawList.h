#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

// 0 means "no texture": plain coloured triangles.
using TextureId = uint32_t;

struct DrawVertex {
    Vec3 position;  // world units in the world pass, pixels (y down, z unused) in the screen pass
    Color color;
    Vec2 uv;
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
};

// Triangles collected for one pass. Cleared, not freed, between frames.
class DrawList {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        items.clear();
    }

    // Starts a new item; following vertices and triangles belong to it.
    void BeginItem(int sortingOrder, float depth, TextureId texture = 0, bool lit = true) {
        base_ = static_cast<uint32_t>(vertices.size());
        items.push_back(
            {sortingOrder, depth, texture, static_cast<uint32_t>(indices.size()), 0, lit, base_, 0});
    }
    // Returns the vertex's index relative to the current item.
    uint32_t AddVertex(Vec3 p, Color c, Vec2 uv = {}) {
        vertices.push_back({p, c, uv});
        items.back().vertexCount += 1;
        return static_cast<uint32_t>(vertices.size()) - 1 - base_;
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(base_ + a);
        indices.push_back(base_ + b);
        indices.push_back(base_ + c);
        items.back().indexCount += 3;
    }
    // Room for `count` vertices of the current item, to be written in place.
    DrawVertex* AddVertices(size_t count) {
        vertices.resize(vertices.size() + count);
        items.back().vertexCount += static_cast<uint32_t>(count);
        return vertices.data() + vertices.size() - count;
    }
    // Triangles as index triples relative to the current item's vertex `offset`.
    void AddTriangles(std::span<const uint32_t> relative, uint32_t offset = 0) {
        size_t first = indices.size();
        indices.resize(first + relative.size());
        for (size_t i = 0; i < relative.size(); ++i) indices[first + i] = base_ + offset + relative[i];
        items.back().indexCount += static_cast<uint32_t>(relative.size());
    }
    // Two triangles over four vertices given in order around the quad.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }

    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawItem> items;

private:
    uint32_t base_ = 0;
};

}  // namespace rt
