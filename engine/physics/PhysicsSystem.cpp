#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/physics/PhysicsNative.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

namespace {

PhysicsShape* ShapeOf(b2Fixture* f) { return reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer); }

// Box2D calls back in the middle of the step; the pairs are only collected here and
// reported after the step, when bodies may be changed safely. A shape pair counts as one
// contact however many of its fixtures and segments touch.
class ContactCollector final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        PhysicsShape* a = ShapeOf(contact->GetFixtureA());
        PhysicsShape* b = ShapeOf(contact->GetFixtureB());
        if (++Touching(Key(a, b)) != 1) return;
        GameObject* oa = a->body->Owner();
        GameObject* ob = b->body->Owner();
        if (oa && ob && oa != ob) began.push_back({Ref<GameObject>(oa), Ref<GameObject>(ob)});
    }
    void EndContact(b2Contact* contact) override {
        auto key = Key(ShapeOf(contact->GetFixtureA()), ShapeOf(contact->GetFixtureB()));
        auto it = std::find_if(touching.begin(), touching.end(), [&](const Touch& t) { return t.pair == key; });
        if (it == touching.end() || --it->count > 0) return;
        *it = touching.back();
        touching.pop_back();
    }
    int& Touching(std::pair<PhysicsShape*, PhysicsShape*> key) {
        for (Touch& t : touching)
            if (t.pair == key) return t.count;
        touching.push_back({key, 0});
        return touching.back().count;
    }
    static std::pair<PhysicsShape*, PhysicsShape*> Key(PhysicsShape* a, PhysicsShape* b) {
        return a < b ? std::pair{a, b} : std::pair{b, a};
    }
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> began;
    struct Touch {
        std::pair<PhysicsShape*, PhysicsShape*> pair;
        int count;
    };
    // A flat list: only a few dozen pairs touch at once, and it keeps its capacity.
    std::vector<Touch> touching;
};

// A one-sided edge is solid on its right only: Box2D never lets it push a shape whose centre
// lies on its left. Such a pair is left out, and the broad phase offers it again whenever the
// shape's box moves, so a ground laid both ways round (solid from either side) costs a body
// resting on it one side's contacts instead of both.
bool OnOpenSideOfEdge(const b2Fixture& edgeFixture, const b2Fixture& other) {
    if (edgeFixture.GetType() != b2Shape::e_edge) return false;
    const auto& edge = *static_cast<const b2EdgeShape*>(edgeFixture.GetShape());
    if (!edge.m_oneSided) return false;
    b2Vec2 centre;
    switch (other.GetType()) {
        case b2Shape::e_polygon:
            centre = static_cast<const b2PolygonShape*>(other.GetShape())->m_centroid;
            break;
        case b2Shape::e_circle:
            centre = static_cast<const b2CircleShape*>(other.GetShape())->m_p;
            break;
        default:
            return false;
    }
    b2Vec2 c = b2MulT(edgeFixture.GetBody()->GetTransform(), b2Mul(other.GetBody()->GetTransform(), centre));
    b2Vec2 e = edge.m_vertex2 - edge.m_vertex1;
    // Box2D's own test, times the edge's length, with a margin for its rounding.
    float side = b2Dot(b2Vec2(e.y, -e.x), c - edge.m_vertex1);
    return side < 0 && side * side > b2_linearSlop * b2_linearSlop * b2Dot(e, e);
}

class OneSidedEdgeFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return b2ContactFilter::ShouldCollide(a, b) && !OnOpenSideOfEdge(*a, *b) && !OnOpenSideOfEdge(*b, *a);
    }
};

void NotifyAll(GameObject& self, GameObject& other) {
    // Index loop: a callback may add components.
    const auto& cs = self.Components();
    for (size_t i = 0; i < cs.size(); ++i)
        if (cs[i]->IsEnabled()) cs[i]->OnCollisionEnter(other);
}

}  // namespace

struct PhysicsSystem::Native {
    b2World world{b2Vec2(0, -9.81f)};
    ContactCollector contacts;
    OneSidedEdgeFilter filter;
    std::vector<std::unique_ptr<PhysicsBody::Native>> bodyNatives;
};

PhysicsSystem::PhysicsSystem() : native_(std::make_unique<Native>()) {
    native_->world.SetContactListener(&native_->contacts);
    native_->world.SetContactFilter(&native_->filter);
    native_->contacts.began.reserve(64);
    native_->contacts.touching.reserve(256);
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::SetGravity(Vec2 gravity) { native_->world.SetGravity(ToB2(gravity)); }
Vec2 PhysicsSystem::Gravity() const { return FromB2(native_->world.GetGravity()); }

PhysicsBody& PhysicsSystem::CreateBody(GameObject& owner, BodyType type) {
    b2BodyDef def;
    switch (type) {
        case BodyType::Static: def.type = b2_staticBody; break;
        case BodyType::Kinematic: def.type = b2_kinematicBody; break;
        case BodyType::Dynamic: def.type = b2_dynamicBody; break;
    }
    Vec2 p = owner.transform.Position().xy();
    float a = owner.transform.EulerAngles().z;
    def.position = ToB2(p);
    def.angle = a * kDegToRad;
    if (spareBodies_.empty()) {
        bodies_.push_back(NewBody(&owner));
        spareBodies_.reserve(bodies_.capacity());  // recycling never grows it
    } else {
        bodies_.push_back(std::move(spareBodies_.back()));
        spareBodies_.pop_back();
        bodies_.back()->owner_ = Ref<GameObject>(owner);
    }
    PhysicsBody& body = *bodies_.back();
    PhysicsBody::Native* n = body.native_;
    n->body = native_->world.CreateBody(&def);
    body.syncedPosition_ = p;
    body.syncedAngle_ = a;
    n->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(&body);
    return body;
}

std::unique_ptr<PhysicsBody> PhysicsSystem::NewBody(GameObject* owner) {
    native_->bodyNatives.push_back(std::make_unique<PhysicsBody::Native>());
    return std::unique_ptr<PhysicsBody>(new PhysicsBody(native_->bodyNatives.back().get(), owner));
}

void PhysicsSystem::ReserveBodies(size_t count) {
    size_t total = bodies_.size() + spareBodies_.size() + count;
    bodies_.reserve(total);
    spareBodies_.reserve(total);
    native_->bodyNatives.reserve(total);
    for (size_t i = 0; i < count; ++i) {
        spareBodies_.push_back(NewBody(nullptr));
        spareBodies_.back()->ReserveShape();
    }
}

void PhysicsSystem::DestroyBody(PhysicsBody& body) {
    PhysicsBody::Native* n = body.native_;
    for (auto& shape : body.shapes_) body.DestroyPieces(*shape);
    native_->world.DestroyBody(n->body);
    n->body = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const std::unique_ptr<PhysicsBody>& b) { return b.get() == &body; });
    if (it == bodies_.end()) return;
    body.Recycle();
    spareBodies_.push_back(std::move(*it));
    bodies_.erase(it);
}

void PhysicsSystem::CreateRevoluteJoint(PhysicsBody& a, PhysicsBody& b, Vec2 worldAnchor,
                                        float lowerDegrees, float upperDegrees) {
    b2RevoluteJointDef def;
    def.Initialize(a.native_->body, b.native_->body, ToB2(worldAnchor));
    def.enableLimit = lowerDegrees < upperDegrees;
    def.lowerAngle = lowerDegrees * kDegToRad;
    def.upperAngle = upperDegrees * kDegToRad;
    def.collideConnected = false;
    native_->world.CreateJoint(&def);
}

void PhysicsSystem::FixedStep(World&, float dt) {
    for (auto& b : bodies_) b->PushTransformIfMoved();
    native_->world.Step(dt, 8, 3);
    for (auto& b : bodies_) b->PullTransform();

    // Swap out the pairs first: callbacks may create or destroy bodies.
    auto began = std::move(native_->contacts.began);
    native_->contacts.began.clear();
    for (auto& [a, b] : began) {
        if (a && b) NotifyAll(*a, *b);
        if (a && b) NotifyAll(*b, *a);
    }
    if (native_->contacts.began.empty()) {
        began.clear();
        native_->contacts.began = std::move(began);  // keep the capacity
    }
}

}  // namespace rt
