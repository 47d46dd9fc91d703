/*
 * Turns the scaled size into half extents for AddBox; fabs keeps them from going negative under a
 * mirroring scale.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace rt {

PhysicsShape* BoxCollider2D::AddShape(PhysicsBody& body, Vec2 scale) {
    Vec2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    return body.AddBox(half, {offset.x * scale.x, offset.y * scale.y}, 0, material);
}

}  // namespace rt
