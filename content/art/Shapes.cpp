/*
 * Turns rectangles, circles and point lists into outlines for Sprite::AddPolygon, and seals the
 * result for sharing. Each helper appends to the sprite it is given, so many shapes can gather in
 * one before Finish.
 */
#include "content/art/Shapes.h"

#include <cmath>
#include <vector>

namespace rt {

void AddRect(Sprite& s, Vec2 min, Vec2 max, Color color) { AddGradientRect(s, min, max, color, color); }

void AddGradientRect(Sprite& s, Vec2 min, Vec2 max, Color bottom, Color top) {
    // Corners run counter-clockwise from the bottom left and pair with the colours by index, so
    // both arrays must keep the same order.
    const Vec2 outline[] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Color colors[] = {bottom, bottom, top, top};
    s.AddPolygon(outline, colors);
}

void AddCircle(Sprite& s, Vec2 centre, float radius, Color color, int segments) {
    std::vector<Vec2> outline;
    outline.reserve(static_cast<size_t>(segments));
    // The first point is not repeated at the end; the polygon closes itself.
    for (int i = 0; i < segments; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        outline.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    s.AddPolygon(outline, color);
}

void AddPolygon(Sprite& s, std::initializer_list<Vec2> outline, Color color) {
    std::vector<Vec2> points(outline);
    s.AddPolygon(points, color);
}

std::shared_ptr<const Sprite> Finish(Sprite s) {
    // The fit must come before the sprite becomes constant.
    s.FitRectToShape();
    return std::make_shared<const Sprite>(std::move(s));
}

}  // namespace rt
