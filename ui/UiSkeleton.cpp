/*
 * Poses the rig in Update and turns that pose into canvas triangles in Populate, slot by slot in
 * the skeleton's order. Without a SkeletonAnimation on the object, rig_ stays null and both do
 * nothing.
 */
#include "ui/UiSkeleton.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

void UiSkeleton::Awake() {
    raycastTarget = false;
    rig_ = gameObject().GetComponent<SkeletonAnimation>();
    if (!rig_) return;
    rig_->SetEnabled(false);
    // Room is reserved for the attachments worn now; one put on later may need more.
    size_t vertices = 0, indices = 0;
    for (const Slot& slot : rig_->skeleton.Slots()) {
        if (!slot.attachment) continue;
        vertices += slot.attachment->vertices.size();
        indices += slot.attachment->triangles.size();
    }
    KeepRoomFor(vertices, indices);
}

void UiSkeleton::Update() {
    if (!rig_) return;
    rig_->state.Update(world().clock.unscaledDeltaTime);
    rig_->state.Apply(rig_->skeleton);
    rig_->skeleton.UpdateWorldTransform(Affine2{});
}

void UiSkeleton::Populate(UiMesh& mesh, const UiLayout&, Color color) {
    if (!rig_) return;
    const Skeleton& skeleton = rig_->skeleton;
    const auto& bones = skeleton.Bones();
    for (const Slot& slot : skeleton.Slots()) {
        const PolygonAttachment* att = slot.attachment;
        if (!att || att->vertices.empty()) continue;
        // The alphas multiply, so 0.5 on the skeleton and 0.5 on the slot leave a quarter.
        const Color c{color.r, color.g, color.b, color.a * skeleton.color.a * slot.color.a * att->color.a};
        if (c.a <= 0) continue;
        const Affine2& w = bones[slot.data->bone].world;
        // Triangle indices count from the attachment's own first vertex, so each slot needs its
        // own run.
        mesh.BeginRun(0);
        for (Vec2 v : att->vertices) mesh.Vertex(w.Apply(v) * unitsPerBone, c);
        for (size_t i = 0; i + 2 < att->triangles.size(); i += 3)
            mesh.Triangle(att->triangles[i], att->triangles[i + 1], att->triangles[i + 2]);
    }
}

}  // namespace rt
