/*
 * Keeps a list of skeletons without duplicates and advances them in the order they were added,
 * tolerating changes to the list from within the pass.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"

namespace rt {

void AnimationSystem::Add(SkeletonAnimation& s) {
    if (std::find(skeletons_.begin(), skeletons_.end(), &s) == skeletons_.end()) skeletons_.push_back(&s);
}

void AnimationSystem::Remove(SkeletonAnimation& s) {
    auto it = std::find(skeletons_.begin(), skeletons_.end(), &s);
    if (it == skeletons_.end()) return;
    // Event callbacks may disable skeletons mid-pass: leave a hole and close it afterwards.
    if (advancing_) *it = nullptr; else skeletons_.erase(it);
}

// Holes left during a pass are not counted.
size_t AnimationSystem::Count() const {
    return static_cast<size_t>(std::count_if(skeletons_.begin(), skeletons_.end(), [](auto* s) { return s; }));
}

void AnimationSystem::AdvanceAnimation(World&, float dt) {
    advancing_ = true;
    // By index and with the size read anew: a skeleton added mid-pass may move the list's storage,
    // and is itself advanced in this pass.
    for (size_t i = 0; i < skeletons_.size(); ++i)
        if (skeletons_[i]) skeletons_[i]->Advance(dt);
    advancing_ = false;
    std::erase(skeletons_, nullptr);
}

}  // namespace rt
