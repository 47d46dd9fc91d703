/*
 * Keeps velocity, gravity scale and the simulated flag across the lives of its PhysicsBody, which
 * comes with Start, OnEnable or a collider's Attach and goes with OnDisable or OnDestroy. Setters
 * store the value and pass it to a live body. Body() applies the stored values to a new body, and
 * DestroyBody saves the velocities back, so they survive a disable.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

Vec2 Rigidbody2D::Velocity() const { return body_ ? body_->Velocity() : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetVelocity(v);
}

float Rigidbody2D::AngularVelocity() const { return body_ ? body_->AngularVelocity() : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType = type;
    if (body_) body_->SetType(type);
}

PhysicsBody* Rigidbody2D::Body() {
    // body_ is set before the colliders attach: their Attach may call Body() again, which has to
    // stop here rather than make a second body.
    if (body_) return body_;
    system_ = world().System<PhysicsSystem>();
    if (!system_) return nullptr;
    body_ = &system_->CreateBody(gameObject(), bodyType);
    body_->SetGravityScale(gravityScale_);
    body_->SetVelocity(velocity_);
    body_->SetAngularVelocity(angularVelocity_);
    body_->SetEnabled(simulated_);
    // Colliders that came first attach now.
    for (auto& c : gameObject().Components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->IsActiveAndEnabled()) col->Attach();
    return body_;
}

void Rigidbody2D::Start() {
    started_ = true;
    Body();
}

void Rigidbody2D::OnEnable() {
    if (started_) Body();
}

void Rigidbody2D::OnDisable() { DestroyBody(); }
void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    velocity_ = body_->Velocity();
    angularVelocity_ = body_->AngularVelocity();
    // Colliders let go first, as destroying the body recycles the shape records they point to.
    for (auto& c : gameObject().Components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get())) col->Detach();
    system_->DestroyBody(*body_);
    body_ = nullptr;
}

}  // namespace rt
