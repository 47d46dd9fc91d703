/*
 * A rectangle collider, `size` being its full width and height before scaling.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace rt {

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    PhysicsShape* AddShape(PhysicsBody& body, Vec2 scale) override;
};

}  // namespace rt
