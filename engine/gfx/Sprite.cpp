/*
 * Builds a sprite's mesh by appending shapes to one vertex array and one index array. Adding a
 * shape leaves the pixel frame as it was, so the frame is fitted after the last shape.
 */
#include "engine/gfx/Sprite.h"

#include <algorithm>

#include "engine/gfx/Triangulate.h"

namespace rt {

void Sprite::AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    auto base = static_cast<uint32_t>(vertices.size());
    for (Vec2 p : {a, b, c}) vertices.push_back({p, color, {}});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

bool Sprite::AddPolygon(std::span<const Vec2> outline, Color color) {
    auto base = static_cast<uint32_t>(vertices.size());
    size_t first = triangles.size();
    if (!Triangulate(outline, triangles)) return false;
    // Triangulate numbers corners from 0 within the outline; with 4 vertices already stored, its
    // triple 0, 1, 2 becomes 4, 5, 6.
    for (size_t i = first; i < triangles.size(); ++i) triangles[i] += base;
    for (Vec2 p : outline) vertices.push_back({p, color, {}});
    return true;
}

bool Sprite::AddPolygon(std::span<const Vec2> outline, std::span<const Color> colors) {
    auto base = static_cast<uint32_t>(vertices.size());
    if (!AddPolygon(outline, Color::White())) return false;
    // Corners without a colour of their own stay white, and surplus colours are ignored.
    for (size_t i = 0; i < outline.size() && i < colors.size(); ++i) vertices[base + i].color = colors[i];
    return true;
}

void Sprite::FitRectToShape() {
    if (vertices.empty()) return;
    Vec2 lo = vertices[0].position, hi = lo;
    for (const auto& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    rect.width = (hi.x - lo.x) * pixelsPerUnit;
    rect.height = (hi.y - lo.y) * pixelsPerUnit;
    // At 100 pixels per unit, a left edge at x = -0.5 puts the pivot 50 pixels in.
    pivot = {-lo.x * pixelsPerUnit, -lo.y * pixelsPerUnit};
}

}  // namespace rt
