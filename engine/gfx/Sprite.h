#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

// A rectangle in pixels (x, y of the bottom-left corner).
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct SpriteVertex {
    Vec2 position;  // local units, the pivot at the origin
    Color color;
    Vec2 uv;
};

// A vector-shape picture: coloured triangles in local units around the pivot, with the
// pixel-space frame (rect, pivot, nine-slice border) that layout and game code measure.
struct Sprite {
    static constexpr float kDefaultPixelsPerUnit = 100;

    std::vector<SpriteVertex> vertices;
    std::vector<uint32_t> triangles;
    TextureId texture = 0;  // 0: the vertex colours alone

    PixelRect rect;
    Vec2 pivot;   // pixels from the rect's bottom-left corner
    Vec4 border;  // left, bottom, right, top in pixels
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    void AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    // Fills a simple polygon (ear clipping); false, and nothing added, if it cannot be cut.
    bool AddPolygon(std::span<const Vec2> outline, Color color);
    // A polygon whose vertices each carry their own colour.
    bool AddPolygon(std::span<const Vec2> outline, std::span<const Color> colors);
    // Sets rect and pivot to the shape's bounds, keeping the local origin as the pivot.
    void FitRectToShape();
};

}  // namespace rt
