#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/WorldSystem.h"

namespace rt {

// The 2D physics world, stepped on the World's fixed step (game time, so it stops at time
// scale 0). After each step every component of both objects of a new contact gets
// OnCollisionEnter(other).
class PhysicsSystem final : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;

    // The body starts at the owner's world position and z rotation.
    PhysicsBody& CreateBody(GameObject& owner, BodyType type);
    void DestroyBody(PhysicsBody& body);
    // Readies `count` more bodies of one box or one chain each, so that many made at once
    // (a figure falling into a ragdoll) allocate nothing.
    void ReserveBodies(size_t count);
    size_t BodyCount() const { return bodies_.size(); }
    // Pins b to a at a world point; joints go with either body.
    void CreateRevoluteJoint(PhysicsBody& a, PhysicsBody& b, Vec2 worldAnchor, float lowerDegrees,
                             float upperDegrees);

    void FixedStep(World& world, float dt) override;

private:
    struct Native;
    std::unique_ptr<PhysicsBody> NewBody(GameObject* owner);
    std::unique_ptr<Native> native_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    // Destroyed bodies wait here for reuse: ragdolls make and drop bodies on every death.
    std::vector<std::unique_ptr<PhysicsBody>> spareBodies_;
};

}  // namespace rt
