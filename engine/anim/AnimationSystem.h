#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace rt {

class SkeletonAnimation;

// Advances every enabled skeleton with the frame's scaled game time (frame step 7).
class AnimationSystem final : public WorldSystem {
public:
    void Add(SkeletonAnimation& s);
    void Remove(SkeletonAnimation& s);
    size_t Count() const;

    void AdvanceAnimation(World& world, float dt) override;

private:
    std::vector<SkeletonAnimation*> skeletons_;
    bool advancing_ = false;
};

}  // namespace rt
