#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/util/Mat4.h"
#include "engine/util/Vec.h"

namespace rt {

class GameObject;

// Position, Euler rotation (degrees) and scale relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Room for children still to come, so that taking them on in play allocates nothing.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    // Keeps the world position when worldPositionStays (rotation and scale stay local).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Held over a pass that moves no transform (drawing): each world matrix is then checked
    // against its local values and its parent's once in the pass, not on every call.
    class ReadOnlyPass {
    public:
        ReadOnlyPass();
        ~ReadOnlyPass();
        ReadOnlyPass(const ReadOnlyPass&) = delete;
        ReadOnlyPass& operator=(const ReadOnlyPass&) = delete;

    private:
        uint64_t outer_;
    };

    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition, localEulerAngles, localScale); }
    // Kept between calls and remade only when this transform's local values, its parent or the
    // parent's world matrix changed: the local fields are written directly, so they are compared.
    const Mat4& LocalToWorld() const;
    // Remade only when LocalToWorld is; kept in a small table shared by all transforms, as only
    // the parents of what is placed in world space are ever asked.
    Mat4 WorldToLocal() const;

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World rotation as the sum of the chain's angles: exact when they turn about one axis.
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 Right() const { return LocalToWorld().MultiplyVector({1, 0, 0}).Normalized(); }
    Vec3 Up() const { return LocalToWorld().MultiplyVector({0, 1, 0}).Normalized(); }

    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    bool IsChildOf(const Transform& other) const;
    Transform* Find(std::string_view childName) const;

private:
    friend class GameObject;
    friend class World;
    // Apart from its stamps, so that it follows the local values with no padding between.
    struct WorldCache {
        Vec3 position, eulerAngles, scale;  // the local values `local` was made from
        Mat4 local, world;
    };
    struct WorldStamps {
        uint64_t parent = 0;         // the parent's `world` stamp when `world` was made
        uint64_t world = 0;          // unique over all transforms each time `world` is remade; 0: never made
        uint64_t checkedInPass = 0;  // the read-only pass `world` was last checked in
    };
    // A point taken from this space into the parent's: scale, rotate, then move.
    Vec3 ToParent(Vec3 p) const;
    // Mat4::Rotation of the local angles applied to `v`; the rotations of the angles in use are
    // kept in a small table shared by all transforms, as most never turn.
    Vec3 Rotated(Vec3 v) const;
    // WorldToLocal's matrix where it is kept: good until the next transform's is asked for.
    const Mat4& KeptInverse() const;
    // A new parent: the world matrix is remade at its next read.
    void ParentChanged();
    mutable WorldCache cache_;
    GameObject& owner_;
    mutable WorldStamps stamps_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace rt
