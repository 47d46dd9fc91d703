/*
 * A circle collider whose radius, like its offset, is given before scaling.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace rt {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

protected:
    PhysicsShape* AddShape(PhysicsBody& body, Vec2 scale) override;
};

}  // namespace rt
