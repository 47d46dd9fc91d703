#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/gfx/Renderer.h"

namespace rt {

class Ragdoll;

// A skeleton with its animation state on an object. The AnimationSystem advances it each
// frame (after Update, before LateUpdate); it draws its slots as triangles in the world plane at the
// object's depth. Many objects may share one SkeletonData.
class SkeletonAnimation final : public Renderer {
public:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

    Skeleton skeleton;
    AnimationState state;

    const SkeletonData& Data() const { return *data_; }
    // Moves time on by dt × state.timeScale, fires events, then poses the bones.
    void Advance(float dt);
    // Poses the bones for the current time without moving it.
    void UpdatePose();
    // The owner's world transform in the xy plane.
    Affine2 ParentTransform() const;

    void Draw(DrawList& out, const CameraProjection& view) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ragdoll* ragdoll = nullptr;  // set by a Ragdoll on the same object

private:
    // How far the slot's attachment reaches from its bone (the farthest vertex), kept until
    // the slot shows another attachment: each frame's bounds ask it of every slot shown.
    float Reach(size_t slot, const PolygonAttachment& attachment) {
        const SlotReach& r = reach_[slot];
        return r.of == &attachment ? r.reach : MeasureReach(slot, attachment);
    }
    float MeasureReach(size_t slot, const PolygonAttachment& attachment);

    struct SlotReach {
        const PolygonAttachment* of = nullptr;
        float reach = 0;
    };

    std::shared_ptr<const SkeletonData> data_;
    std::vector<SlotReach> reach_;
};

}  // namespace rt
