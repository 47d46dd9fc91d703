#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Ragdoll.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : skeleton(*data), state(*data), data_(std::move(data)) {}

Affine2 SkeletonAnimation::ParentTransform() const {
    Mat4 m = transform().LocalToWorld();
    return {m.m[0], m.m[4], m.m[1], m.m[5], m.m[12], m.m[13]};
}

void SkeletonAnimation::UpdatePose() {
    state.Apply(skeleton);
    Affine2 parent = ParentTransform();
    skeleton.UpdateWorldTransform(parent);
    if (ragdoll && ragdoll->IsActive()) ragdoll->PoseSkeleton(skeleton, parent);
}

void SkeletonAnimation::Advance(float dt) {
    state.Update(dt);
    UpdatePose();
}

void SkeletonAnimation::Awake() { UpdatePose(); }

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    if (auto* a = world().System<AnimationSystem>()) a->Add(*this);
}

void SkeletonAnimation::OnDisable() {
    Renderer::OnDisable();
    if (auto* a = world().System<AnimationSystem>()) a->Remove(*this);
}

void SkeletonAnimation::Draw(DrawList& out, const CameraProjection& view) {
    Vec3 origin = transform().Position();
    out.BeginItem(sortingOrder, view.Depth(origin));
    const auto& bones = skeleton.Bones();
    for (const Slot& slot : skeleton.Slots()) {
        const PolygonAttachment* att = slot.attachment;
        if (!att) continue;
        Color c = skeleton.color * slot.color * att->color;
        if (c.a <= 0) continue;
        const Affine2& w = bones[slot.data->bone].world;
        uint32_t first = 0;
        for (size_t i = 0; i < att->vertices.size(); ++i) {
            Vec2 p = w.Apply(att->vertices[i]);
            uint32_t index = out.AddVertex({p.x, p.y, origin.z}, c);
            if (i == 0) first = index;
        }
        for (size_t i = 0; i + 2 < att->triangles.size(); i += 3)
            out.AddTriangle(first + att->triangles[i], first + att->triangles[i + 1], first + att->triangles[i + 2]);
    }
}

}  // namespace rt
