/*
 * Scales the points, offset included, into a chain; Rebuild has to detach first because Attach
 * skips a collider that has its shape.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace rt {

void EdgeCollider2D::Rebuild() {
    Detach();
    Attach();
}

PhysicsShape* EdgeCollider2D::AddShape(PhysicsBody& body, Vec2 scale) {
    scaled_.clear();
    for (Vec2 p : points) scaled_.push_back({(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y});
    return body.AddChain(scaled_, material);
}

}  // namespace rt
