#include "engine/anim/BoneFollower.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace rt {

const Bone* BoneFollower::FollowedBone(SkeletonAnimation& sa) {
    const SkeletonData& data = sa.skeleton.Data();
    if (foundIn_ != &data || foundName_ != boneName) {
        foundIn_ = &data;
        foundName_ = boneName;
        foundIndex_ = data.FindBone(boneName);
    }
    return foundIndex_ < 0 ? nullptr : &sa.skeleton.Bones()[foundIndex_];
}

bool BoneFollower::Follow() {
    SkeletonAnimation* sa = skeletonAnimation.get();
    if (!sa) return false;
    const Bone* bone = FollowedBone(*sa);
    if (!bone) return false;
    Transform& t = transform();
    Vec2 p = bone->world.Translation();
    t.SetPosition({p.x, p.y, t.Position().z});
    bool mirrored = followFlip && bone->world.Mirrored();
    if (followRotation) {
        Vec3 e = t.EulerAngles();
        float angle = followFlip ? bone->world.UnmirroredDegrees() : bone->world.XAxisDegrees();
        t.SetEulerAngles({e.x, e.y, angle});
    }
    if (followFlip) t.localScale.x = mirrored ? -std::fabs(t.localScale.x) : std::fabs(t.localScale.x);
    return true;
}

}  // namespace rt
