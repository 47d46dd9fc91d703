/*
 * Scales the radius by the larger axis, as a circle cannot stretch: scale (2, -3) triples the
 * radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace rt {

PhysicsShape* CircleCollider2D::AddShape(PhysicsBody& body, Vec2 scale) {
    float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    return body.AddCircle(radius * s, {offset.x * scale.x, offset.y * scale.y}, material);
}

}  // namespace rt
