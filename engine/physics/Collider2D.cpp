/*
 * Puts a collider's shape on the Rigidbody2D's body, or on a static body the collider makes
 * itself. Start and OnEnable lead to Attach, OnDisable and OnDestroy to Detach. Attach stops if a
 * shape exists already, and Detach clears its pointers, so a second Detach does nothing.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

void Collider2D::Start() {
    started_ = true;
    Attach();
}

void Collider2D::OnEnable() {
    if (started_) Attach();
}

void Collider2D::OnDisable() { Detach(); }
void Collider2D::OnDestroy() { Detach(); }

void Collider2D::Attach() {
    if (shape_ || !started_) return;
    system_ = world().System<PhysicsSystem>();
    if (!system_) return;
    if (auto* rb = gameObject().GetComponent<Rigidbody2D>(); rb && rb->IsActiveAndEnabled()) {
        body_ = rb->Body();
        if (shape_) return;  // making the body attached us already
    } else {
        ownBody_ = &system_->CreateBody(gameObject(), BodyType::Static);
        body_ = ownBody_;
    }
    if (!body_) return;
    Vec3 s = transform().LossyScale();
    shape_ = AddShape(*body_, {s.x, s.y});
}

void Collider2D::Detach() {
    // A body of its own is destroyed whole; on a shared one only this shape goes, as other
    // colliders may use it.
    if (ownBody_) {
        system_->DestroyBody(*ownBody_);  // takes the shape with it
    } else if (body_ && shape_) {
        body_->RemoveShape(shape_);
    }
    ownBody_ = nullptr;
    body_ = nullptr;
    shape_ = nullptr;
}

}  // namespace rt
