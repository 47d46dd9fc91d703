#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace rt {

// An open chain of edges (ground profiles). Changing `points` takes effect at the next
// enable; call Rebuild() to apply it at once.
class EdgeCollider2D final : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

    void Rebuild();

protected:
    PhysicsShape* AddShape(PhysicsBody& body, Vec2 scale) override;

private:
    std::vector<Vec2> scaled_;  // kept, so a rebuild of the same length allocates nothing here
};

}  // namespace rt
