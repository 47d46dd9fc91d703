/*
 * Copies a bone's world position, and optionally its turn and mirroring, onto the object's
 * transform. Follow finds the bone, then writes the transform; the lookup and the angle are each
 * kept until their inputs change.
 */
#include "engine/anim/BoneFollower.h"

#include <bit>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace rt {

const Bone* BoneFollower::FollowedBone(SkeletonAnimation& sa) {
    const SkeletonData& data = sa.skeleton.Data();
    // A failed lookup is kept as well, as -1, so a missing bone is not searched for on each call.
    if (foundIn_ != &data || foundName_ != boneName) {
        foundIn_ = &data;
        foundName_ = boneName;
        foundIndex_ = data.FindBone(boneName);
    }
    return foundIndex_ < 0 ? nullptr : &sa.skeleton.Bones()[foundIndex_];
}

float BoneFollower::Angle(const Affine2& world, bool mirrored) {
    const AngleInputs now{std::bit_cast<uint32_t>(world.a), std::bit_cast<uint32_t>(world.c), mirrored,
                          followFlip};
    if (!angleMade_ || !(now == angleFrom_)) {
        angle_ = followFlip ? world.UnmirroredDegrees() : world.XAxisDegrees();
        angleFrom_ = now;
        angleMade_ = true;
    }
    return angle_;
}

bool BoneFollower::Follow() {
    SkeletonAnimation* sa = skeletonAnimation.get();
    if (!sa) return false;
    const Bone* bone = FollowedBone(*sa);
    if (!bone) return false;
    Transform& t = transform();
    Vec2 p = bone->world.Translation();
    t.SetPosition({p.x, p.y, t.Position().z});
    const bool boneMirrored = bone->world.Mirrored();
    bool mirrored = followFlip && boneMirrored;
    if (followRotation) {
        Vec3 e = t.EulerAngles();
        t.SetEulerAngles({e.x, e.y, Angle(bone->world, boneMirrored)});
    }
    // The sign is set on the absolute value, so repeated calls do not flip it back and forth: 2
    // becomes -2 and stays there.
    if (followFlip) t.localScale.x = mirrored ? -std::fabs(t.localScale.x) : std::fabs(t.localScale.x);
    return true;
}

}  // namespace rt
