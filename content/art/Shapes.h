#pragma once

#include <initializer_list>
#include <memory>

#include "engine/gfx/Sprite.h"

namespace rt {

// Small helpers for authoring vector art in local units.
void AddRect(Sprite& s, Vec2 min, Vec2 max, Color color);
// A rectangle whose bottom and top edges take their own colours (a vertical gradient).
void AddGradientRect(Sprite& s, Vec2 min, Vec2 max, Color bottom, Color top);
void AddCircle(Sprite& s, Vec2 centre, float radius, Color color, int segments = 24);
void AddPolygon(Sprite& s, std::initializer_list<Vec2> outline, Color color);
// Finishes a sprite: the rect and pivot follow the shape, the origin stays the pivot.
std::shared_ptr<const Sprite> Finish(Sprite s);

}  // namespace rt
