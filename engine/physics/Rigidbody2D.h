#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Component.h"

namespace rt {

class PhysicsSystem;

// A simulated body for its object. The body is made at Start (again at OnEnable after
// that) and removed at OnDisable; the object's colliders put their shapes on it.
// Values set before the body exists are applied when it is made.
class Rigidbody2D final : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;

    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    void SetBodyType(BodyType type);

    // Made on demand (the colliders call this); null without a PhysicsSystem.
    PhysicsBody* Body();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DestroyBody();

    PhysicsSystem* system_ = nullptr;
    PhysicsBody* body_ = nullptr;
    bool simulated_ = true;
    bool started_ = false;
    float gravityScale_ = 1;
    Vec2 velocity_;
    float angularVelocity_ = 0;
};

}  // namespace rt
