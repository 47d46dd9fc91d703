/*
 * Swaps a skeleton between animation and physics. Apply reads the animated world pose and builds a
 * body for each bone with a length, jointed to its nearest ancestor with one; from then on
 * PoseSkeleton writes the bodies' poses back into the bones. BlendBack removes the bodies and
 * returns to the animated pose. A non-empty parts_ is what marks the ragdoll as active, while the
 * part objects outlive each use.
 */
#include "engine/anim/Ragdoll.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"

namespace rt {

void Ragdoll::Awake() {
    animation_ = gameObject().GetComponent<SkeletonAnimation>();
    if (!animation_) return;
    animation_->ragdoll = this;
    // The part objects, lists and bodies are made now, so that a pooled fighter's first fall
    // (in the middle of play) allocates nothing.
    const auto& bones = animation_->skeleton.Bones();
    fromBody_.reserve(bones.size());
    partOfBone_.reserve(bones.size());
    size_t bodies = 0;
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].data->length <= 0) continue;
        GameObject& part = PartObject(static_cast<int>(i), bones[i].data->name);
        part.SetActive(false);
        part.transform.ReserveChildren(kRidersPerPart);
        ++bodies;
    }
    parts_.reserve(bodies);  // one a bone with a length
    if (auto* physics = world().System<PhysicsSystem>()) physics->ReserveBodies(bodies);
}

// Creates a bone's object on first use and reuses it afterwards. It comes back active either way,
// which is why Awake switches it off again.
GameObject& Ragdoll::PartObject(int bone, const std::string& name) {
    if (partObjects_.size() <= static_cast<size_t>(bone)) partObjects_.resize(bone + 1, nullptr);
    if (!partObjects_[bone]) partObjects_[bone] = &world().CreateObject(name, &transform());
    GameObject& o = *partObjects_[bone];
    o.SetActive(true);
    return o;
}

void Ragdoll::Apply() {
    if (IsActive()) return;
    if (!animation_) Awake();
    physics_ = world().System<PhysicsSystem>();
    if (!animation_ || !physics_) {
        LogWarning("anim: ragdoll on '", gameObject().name, "' needs a SkeletonAnimation and a PhysicsSystem");
        return;
    }
    // The bodies start from the bones' world transforms, so these must be current. No part exists
    // yet, so this gives the animated pose.
    animation_->UpdatePose();
    Skeleton& skeleton = animation_->skeleton;
    auto& bones = skeleton.Bones();
    fromBody_.assign(bones.size(), 0);
    partOfBone_.assign(bones.size(), -1);
    float z = transform().Position().z;
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& bone = bones[i];
        if (bone.data->length <= 0) continue;
        const Affine2& w = bone.world;
        Vec2 pivot = w.Translation();
        float angle = w.XAxisDegrees();
        Vec2 axis = w.ApplyVector({bone.data->length, 0});
        Vec2 side = w.ApplyVector({0, bone.data->width});

        GameObject& o = PartObject(static_cast<int>(i), bone.data->name);
        o.transform.SetPosition({pivot.x, pivot.y, z});
        o.transform.SetEulerAngles({0, 0, angle});
        PhysicsBody& body = physics_->CreateBody(o, BodyType::Dynamic);
        body.SetGravityScale(gravityScale);
        float len = axis.Length();
        // The body sits at the bone's pivot, so the box is shifted by half its length: a length of
        // 2 gives a half extent of 1 centred at 1, covering 0 to 2.
        body.AddBox({len * 0.5f, side.Length() * 0.5f}, {len * 0.5f, 0}, 0, material);

        // The body's pose carries no scale. What the bone has beyond it, such as scale or
        // mirroring, stays in boneFromBody, and PoseSkeleton multiplies it back in.
        Affine2 bodyPose = Affine2::TRS(pivot, angle, {1, 1});
        partOfBone_[i] = static_cast<int>(parts_.size());
        parts_.push_back({static_cast<int>(i), &body, bodyPose.Inverse() * w});
        fromBody_[i] = 1;

        // Pin to the nearest ancestor that has a body.
        for (int p = bone.data->parent; p >= 0; p = bones[p].data->parent) {
            if (partOfBone_[p] < 0) continue;
            physics_->CreateRevoluteJoint(*parts_[partOfBone_[p]].body, body, pivot, -jointLimitDegrees,
                                          jointLimitDegrees);
            break;
        }
    }
    root_ = parts_.empty() ? -1 : 0;
    int named = skeleton.Data().FindBone(rootBone);
    if (named >= 0 && partOfBone_[named] >= 0) root_ = partOfBone_[named];
}

void Ragdoll::SetRootVelocity(Vec2 v) {
    for (Part& p : parts_) p.body->SetVelocity(v);
}

Vec2 Ragdoll::RootVelocity() const { return root_ >= 0 ? parts_[root_].body->Velocity() : Vec2{}; }

Vec2 Ragdoll::RootPosition() const {
    if (root_ >= 0) return parts_[root_].body->Position();
    return transform().Position().xy();
}

void Ragdoll::BlendBack() {
    if (!IsActive()) return;
    for (Part& p : parts_) {
        physics_->DestroyBody(*p.body);
        if (GameObject* o = partObjects_[p.bone]) o->SetActive(false);
    }
    // Must come before UpdatePose, which would otherwise still see an active ragdoll and pose the
    // bones from destroyed bodies.
    parts_.clear();
    root_ = -1;
    if (animation_) animation_->UpdatePose();
}

void Ragdoll::OnDestroy() {
    BlendBack();
    if (animation_ && animation_->ragdoll == this) animation_->ragdoll = nullptr;
}

// Bones with a body are placed first; the skeleton then skips them and derives the rest from their
// parents, so a bodiless bone rides on the limb above it.
void Ragdoll::PoseSkeleton(Skeleton& skeleton, const Affine2& parent) {
    auto& bones = skeleton.Bones();
    for (const Part& p : parts_)
        bones[p.bone].world = Affine2::TRS(p.body->Position(), p.body->Angle(), {1, 1}) * p.boneFromBody;
    skeleton.UpdateWorldTransform(parent, fromBody_);
}

}  // namespace rt
