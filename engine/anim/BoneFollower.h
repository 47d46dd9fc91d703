#pragma once

#include <cstdint>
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

    // The bone's turn in degrees, kept while the bits it is made from stay the same: a bone
    // mostly holds its turn while the train carries it along, and an arc tangent is dear.
    float Angle(const Affine2& world, bool mirrored);

    const SkeletonData* foundIn_ = nullptr;
    std::string foundName_;
    int foundIndex_ = -1;
    struct AngleInputs {
        uint32_t a = 0, c = 0;
        bool mirrored = false, followFlip = false;
        bool operator==(const AngleInputs&) const = default;
    };
    AngleInputs angleFrom_;
    float angle_ = 0;
    bool angleMade_ = false;
};

}  // namespace rt
