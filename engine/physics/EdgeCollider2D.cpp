#include "engine/physics/EdgeCollider2D.h"

namespace rt {

void EdgeCollider2D::Rebuild() {
    Detach();
    Attach();
}

PhysicsShape* EdgeCollider2D::AddShape(PhysicsBody& body, Vec2 scale) {
    std::vector<Vec2> scaled;
    scaled.reserve(points.size());
    for (Vec2 p : points) scaled.push_back({(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y});
    return body.AddChain(scaled, material);
}

}  // namespace rt
