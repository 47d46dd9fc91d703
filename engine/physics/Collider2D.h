#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Component.h"

namespace rt {

class PhysicsSystem;

// Base of the shapes. On an object with a Rigidbody2D the shape goes on that body;
// otherwise the collider keeps a static body of its own (ground, walls).
// Sizes and offsets are in the object's space, scaled by its lossy scale.
class Collider2D : public Component {
public:
    Vec2 offset;
    ShapeMaterial material;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by Rigidbody2D when its body comes and goes.
    void Attach();
    void Detach();

protected:
    virtual PhysicsShape* AddShape(PhysicsBody& body, Vec2 scale) = 0;

private:
    PhysicsSystem* system_ = nullptr;
    PhysicsBody* body_ = nullptr;
    PhysicsBody* ownBody_ = nullptr;
    PhysicsShape* shape_ = nullptr;
    bool started_ = false;
};

}  // namespace rt
