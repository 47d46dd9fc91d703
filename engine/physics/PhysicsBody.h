#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/util/Vec.h"

class b2Body;

namespace rt {

class GameObject;
class Transform;

enum class BodyType { Static, Kinematic, Dynamic };

// Collision filtering: two shapes touch when each one's category is in the other's mask.
namespace CollisionCategory {
inline constexpr uint16_t Default = 0x0001;
// Ragdoll limbs: they land on default-category ground but pass through characters' own
// colliders and through other ragdolls, so bodies never pile up on each other.
inline constexpr uint16_t Ragdoll = 0x0002;
inline constexpr uint16_t Character = 0x0004;
}  // namespace CollisionCategory

struct ShapeMaterial {
    float friction = 0.4f;
    float restitution = 0;
    float density = 1;
    uint16_t category = CollisionCategory::Default;
    uint16_t mask = 0xFFFF;
};

// Opaque handle of one shape on a body.
struct PhysicsShape;

// One simulated body, owned by the PhysicsSystem. Angles are degrees.
class PhysicsBody final {
public:
    GameObject* Owner() const { return owner_.get(); }

    Vec2 Position() const;
    float Angle() const;
    void SetTransform(Vec2 position, float angleDegrees);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void SetType(BodyType type);
    BodyType Type() const;
    void SetGravityScale(float scale);
    void SetEnabled(bool enabled);
    bool IsEnabled() const;

    PhysicsShape* AddBox(Vec2 halfSize, Vec2 center, float angleDegrees, const ShapeMaterial& m);
    PhysicsShape* AddCircle(float radius, Vec2 center, const ShapeMaterial& m);
    // Edges through the points (at least two), in body space; solid from both sides. On a
    // static body the edges lie on static bodies of their own that follow this one, so a body
    // that is to move gets its type before its chain.
    PhysicsShape* AddChain(const std::vector<Vec2>& points, const ShapeMaterial& m);
    void RemoveShape(PhysicsShape* shape);

    // When set, the body follows the transform when game code moves it, and a dynamic body
    // writes its pose back to the transform after every step.
    bool syncTransform = true;

private:
    friend class PhysicsSystem;
    struct Native;
    PhysicsBody(Native* native, GameObject* owner);
    void PushTransformIfMoved();
    void PullTransform();
    // A shape record for this body, reused from an earlier life when there is one.
    PhysicsShape* NewShape();
    // Makes the record of one shape ahead, with room for two fixtures (a box needs one).
    void ReserveShape();
    // Readies a destroyed body for reuse: its shape records are kept for the next owner.
    void Recycle();
    // A static body of its own for part of a long chain (see PhysicsShape::pieces).
    b2Body* NewPiece(PhysicsShape& shape);
    void DestroyPieces(PhysicsShape& shape);
    static constexpr size_t kChainPieceEdges = 16;

    Native* native_;
    Ref<GameObject> owner_;
    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    std::vector<std::unique_ptr<PhysicsShape>> spareShapes_;
    Vec2 syncedPosition_;
    float syncedAngle_ = 0;
};

}  // namespace rt
