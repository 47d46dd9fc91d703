#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Ref.h"

namespace rt {

// Keeps its object on a bone of a skeleton after the animation step (LateUpdate): world
// position (its own z is kept), rotation, and the skeleton's mirroring as a negative x scale.
class BoneFollower final : public Component {
public:
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string boneName;
    bool followRotation = true;
    bool followFlip = true;

    // Moves the object now; false when the skeleton or bone is missing.
    bool Follow();
    void LateUpdate() override { Follow(); }

private:
    // The bone found for boneName in that skeleton's data, looked up again only when either changes.
    const Bone* FollowedBone(SkeletonAnimation& sa);

    const SkeletonData* foundIn_ = nullptr;
    std::string foundName_;
    int foundIndex_ = -1;
};

}  // namespace rt
