#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace rt {

class SkeletonAnimation;

// Advances every enabled skeleton with the frame's scaled game time (frame step 7).
class AnimationSystem final : public WorldSystem {
public:
    AnimationSystem() { skeletons_.reserve(kKeptSkeletons); }

    void Add(SkeletonAnimation& s);
    void Remove(SkeletonAnimation& s);
    size_t Count() const;

    void AdvanceAnimation(World& world, float dt) override;

private:
    // Room for the fighter, the enemy pool and the others, so one more skeleton coming on in a
    // frame does not grow the list.
    static constexpr size_t kKeptSkeletons = 128;

    std::vector<SkeletonAnimation*> skeletons_;
    bool advancing_ = false;
};

}  // namespace rt
