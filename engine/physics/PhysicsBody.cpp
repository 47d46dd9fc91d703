/*
 * Wraps one Box2D body, converting between degrees and radians and keeping a PhysicsShape record
 * for the fixtures of each added shape. Fixture user data points to those records, so they sit
 * behind unique_ptr and keep their address when shapes_ grows. A chain on a static body lies on
 * extra bodies, which pose, enabling and removal have to carry along. Around a step,
 * PushTransformIfMoved copies game moves in and PullTransform copies simulated poses out, sharing
 * the synced pose to tell the two apart.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsNative.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

// The definition keeps only the address of `shape`, so it has to be used while that shape lives;
// CreateFixture then makes its own copy. The owner pointer lets a contact find the shape record
// from a fixture.
b2FixtureDef FixtureDef(const b2Shape& shape, const ShapeMaterial& m, PhysicsShape* owner) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = m.friction;
    def.restitution = m.restitution;
    def.density = m.density;
    def.filter.categoryBits = m.category;
    def.filter.maskBits = m.mask;
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    return def;
}

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

}  // namespace

PhysicsBody::PhysicsBody(Native* native, GameObject* owner) : native_(native), owner_(owner) {}

Vec2 PhysicsBody::Position() const { return FromB2(native_->body->GetPosition()); }
float PhysicsBody::Angle() const { return native_->body->GetAngle() * kRadToDeg; }

void PhysicsBody::SetTransform(Vec2 position, float angleDegrees) {
    native_->body->SetTransform(ToB2(position), angleDegrees * kDegToRad);
    native_->body->SetAwake(true);
    for (auto& shape : shapes_)
        for (b2Body* piece : shape->pieces) piece->SetTransform(ToB2(position), angleDegrees * kDegToRad);
}

Vec2 PhysicsBody::Velocity() const { return FromB2(native_->body->GetLinearVelocity()); }
void PhysicsBody::SetVelocity(Vec2 v) { native_->body->SetLinearVelocity(ToB2(v)); }
float PhysicsBody::AngularVelocity() const { return native_->body->GetAngularVelocity() * kRadToDeg; }
void PhysicsBody::SetAngularVelocity(float d) { native_->body->SetAngularVelocity(d * kDegToRad); }
void PhysicsBody::SetType(BodyType type) { native_->body->SetType(ToB2(type)); }

BodyType PhysicsBody::Type() const {
    switch (native_->body->GetType()) {
        case b2_kinematicBody: return BodyType::Kinematic;
        case b2_dynamicBody: return BodyType::Dynamic;
        default: return BodyType::Static;
    }
}

void PhysicsBody::SetGravityScale(float scale) { native_->body->SetGravityScale(scale); }
void PhysicsBody::SetEnabled(bool enabled) {
    if (native_->body->IsEnabled() == enabled) return;
    native_->body->SetEnabled(enabled);
    for (auto& shape : shapes_)
        for (b2Body* piece : shape->pieces) piece->SetEnabled(enabled);
}
bool PhysicsBody::IsEnabled() const { return native_->body->IsEnabled(); }

// A size of 0 becomes a half extent of 0.005, a box 0.01 thick.
PhysicsShape* PhysicsBody::AddBox(Vec2 halfSize, Vec2 center, float angleDegrees, const ShapeMaterial& m) {
    b2PolygonShape shape;
    // Box2D rejects degenerate boxes; keep a sliver instead.
    shape.SetAsBox(std::max(std::fabs(halfSize.x), 0.005f), std::max(std::fabs(halfSize.y), 0.005f),
                   ToB2(center), angleDegrees * kDegToRad);
    PhysicsShape* s = NewShape();
    b2FixtureDef def = FixtureDef(shape, m, s);
    s->fixtures.push_back(native_->body->CreateFixture(&def));
    return s;
}

PhysicsShape* PhysicsBody::AddCircle(float radius, Vec2 center, const ShapeMaterial& m) {
    b2CircleShape shape;
    shape.m_radius = std::max(std::fabs(radius), 0.005f);
    shape.m_p = ToB2(center);
    PhysicsShape* s = NewShape();
    b2FixtureDef def = FixtureDef(shape, m, s);
    s->fixtures.push_back(native_->body->CreateFixture(&def));
    return s;
}

PhysicsShape* PhysicsBody::AddChain(const std::vector<Vec2>& points, const ShapeMaterial& m) {
    // Kept between calls: a ground rebuilt chunk by chunk reuses it instead of allocating.
    static std::vector<b2Vec2> vs;
    vs.clear();
    for (Vec2 p : points) {
        // Box2D asserts on chain points that nearly coincide; drop them.
        if (!vs.empty() && b2DistanceSquared(vs.back(), ToB2(p)) <= b2_linearSlop * b2_linearSlop) continue;
        vs.push_back(ToB2(p));
    }
    // Counted after near duplicates are dropped, and checked before NewShape, so a refused chain
    // leaves no record behind.
    if (vs.size() < 2) {
        LogWarning("physics: an edge collider needs two distinct points, got ", points.size());
        return nullptr;
    }
    PhysicsShape* s = NewShape();
    bool inPieces = native_->body->GetType() == b2_staticBody;
    // Box2D's one-sided edges are solid on their right only: laid both ways round, the chain is
    // solid from either side. Each edge takes its neighbours as ghosts, so a body slides over
    // the joints and the pieces' seams as over one smooth chain. Each edge is a fixture of its
    // own, so the contact filter knows which edge a pair is for.
    const size_t edges = vs.size() - 1;
    // Points A, B, C make two edges. The first pass lays (A, A, B, C) and (A, B, C, C), an end
    // point serving as its own ghost; the reversed pass lays (C, C, B, A) and (C, B, A, A), four
    // fixtures in all.
    for (int pass = 0; pass < 2; ++pass) {
        b2Body* target = native_->body;
        for (size_t k = 0; k < edges; ++k) {
            // k = 0 starts a new piece in each pass, so the two directions share none: 40 edges
            // start pieces at 0, 16 and 32, six in total.
            if (inPieces && k % kChainPieceEdges == 0) target = NewPiece(*s);
            b2EdgeShape edge;
            edge.SetOneSided(vs[k > 0 ? k - 1 : 0], vs[k], vs[k + 1], vs[std::min(k + 2, edges)]);
            b2FixtureDef def = FixtureDef(edge, m, s);
            s->fixtures.push_back(target->CreateFixture(&def));
        }
        std::reverse(vs.begin(), vs.end());
    }
    return s;
}

// Takes the main body's pose, so points in body space land where they would on the body itself.
b2Body* PhysicsBody::NewPiece(PhysicsShape& shape) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = native_->body->GetPosition();
    def.angle = native_->body->GetAngle();
    def.enabled = native_->body->IsEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    shape.pieces.push_back(native_->body->GetWorld()->CreateBody(&def));
    return shape.pieces.back();
}

void PhysicsBody::DestroyPieces(PhysicsShape& shape) {
    for (b2Body* piece : shape.pieces) native_->body->GetWorld()->DestroyBody(piece);  // takes its fixture
    shape.pieces.clear();
}

// A spare keeps its `body` pointer, which stays right because spares do not leave this
// PhysicsBody.
PhysicsShape* PhysicsBody::NewShape() {
    if (spareShapes_.empty()) {
        shapes_.push_back(std::make_unique<PhysicsShape>(PhysicsShape{this, {}, {}}));
    } else {
        shapes_.push_back(std::move(spareShapes_.back()));
        spareShapes_.pop_back();
    }
    return shapes_.back().get();
}

void PhysicsBody::ReserveShape() {
    // Both vectors get room for every record, so NewShape and Recycle can move records between
    // them without allocating.
    shapes_.reserve(shapes_.size() + spareShapes_.size() + 1);
    spareShapes_.reserve(shapes_.capacity());
    spareShapes_.push_back(std::make_unique<PhysicsShape>(PhysicsShape{this, {}, {}}));
    spareShapes_.back()->fixtures.reserve(2);
}

// PhysicsSystem::DestroyBody has destroyed the pieces and the Box2D body by now, so the fixture
// pointers are dead and are only forgotten; clear keeps their capacity.
void PhysicsBody::Recycle() {
    for (auto& shape : shapes_) {
        shape->fixtures.clear();
        spareShapes_.push_back(std::move(shape));
    }
    shapes_.clear();
    owner_ = nullptr;
    // The next owner starts with the default, whatever the last one chose.
    syncTransform = true;
}

void PhysicsBody::RemoveShape(PhysicsShape* shape) {
    auto it = std::find_if(shapes_.begin(), shapes_.end(),
                           [&](const std::unique_ptr<PhysicsShape>& s) { return s.get() == shape; });
    if (it == shapes_.end()) return;
    // Fixtures on pieces belong to those bodies and go with them in DestroyPieces; DestroyFixture
    // takes only a fixture of its own body.
    if ((*it)->pieces.empty())
        for (b2Fixture* f : (*it)->fixtures) native_->body->DestroyFixture(f);
    DestroyPieces(**it);
    shapes_.erase(it);
}

void PhysicsBody::PushTransformIfMoved() {
    GameObject* o = owner_.get();
    if (!o || !syncTransform) return;
    Vec2 p = o->transform.Position().xy();
    float a = o->transform.EulerAngles().z;
    // Compared with the last synced pose, not the body's: an untouched transform is skipped, so it
    // neither overwrites the simulated pose nor keeps waking the body.
    if (p == syncedPosition_ && a == syncedAngle_) return;
    SetTransform(p, a);
    syncedPosition_ = p;
    syncedAngle_ = a;
}

void PhysicsBody::PullTransform() {
    GameObject* o = owner_.get();
    // Static and kinematic bodies follow the transform and are not read back.
    if (!o || !syncTransform || native_->body->GetType() != b2_dynamicBody || !native_->body->IsEnabled())
        return;
    Vec2 p = Position();
    float a = Angle();
    Vec3 old = o->transform.Position();
    o->transform.SetPosition({p.x, p.y, old.z});
    Vec3 e = o->transform.EulerAngles();
    o->transform.SetEulerAngles({e.x, e.y, a});
    // Read back what the transform holds, so float round trips through a parent do not count as moves.
    syncedPosition_ = o->transform.Position().xy();
    syncedAngle_ = o->transform.EulerAngles().z;
}

}  // namespace rt
