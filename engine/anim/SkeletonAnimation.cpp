#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Ragdoll.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/OffsetIndices.h"
#include "engine/gfx/ViewMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : skeleton(*data), state(*data), data_(std::move(data)) {
    // Sized now, so a pooled copy's first draw in a run allocates nothing.
    reach_.assign(skeleton.Slots().size(), {});
}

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

float SkeletonAnimation::MeasureReach(size_t slot, const PolygonAttachment& attachment) {
    float farthest = 0;
    for (Vec2 v : attachment.vertices) farthest = std::max(farthest, v.SqrLength());
    reach_[slot] = {&attachment, std::sqrt(farthest)};
    return reach_[slot].reach;
}

void SkeletonAnimation::Draw(DrawList& out, const CameraProjection& view) {
    const auto& bones = skeleton.Bones();
    const auto& slots = skeleton.Slots();
    auto shown = [&](const Slot& slot) {
        return slot.attachment && (skeleton.color * slot.color * slot.attachment->color).a > 0;
    };

    // Bounds of what shows: each attachment lies within its reach of its bone, stretched by
    // the bone's scale.
    if (reach_.size() != slots.size()) reach_.assign(slots.size(), {});
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi = -lo;
    size_t vertexCount = 0, indexCount = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!shown(slots[i])) continue;
        const PolygonAttachment& att = *slots[i].attachment;
        const Affine2& w = bones[slots[i].data->bone].world;
        float r = Reach(i, att);
        float ex = r * std::sqrt(w.a * w.a + w.b * w.b), ey = r * std::sqrt(w.c * w.c + w.d * w.d);
        lo = {std::min(lo.x, w.x - ex), std::min(lo.y, w.y - ey)};
        hi = {std::max(hi.x, w.x + ex), std::max(hi.y, w.y + ey)};
        vertexCount += att.vertices.size();
        indexCount += att.triangles.size() / 3 * 3;
    }
    if (vertexCount == 0) return;
    const Vec3 origin = transform().Position();
    const Vec3 corners[4] = {
        view.WorldToView({lo.x, lo.y, origin.z}), view.WorldToView({hi.x, lo.y, origin.z}),
        view.WorldToView({hi.x, hi.y, origin.z}), view.WorldToView({lo.x, hi.y, origin.z})};
    if (!view.MayShowQuad(corners)) return;

    // The figure lies in the plane z = origin.z; each bone's map goes straight to view units.
    const float* w = view.worldToView.m;
    const Vec3 ex{w[0], w[1], w[2]}, ey{w[4], w[5], w[6]};
    const Vec3 plane = view.WorldToView({0, 0, origin.z});
    // The same sums as Vec3's operators, lane by lane.
    const Lanes exLanes = LanesOf(ex), eyLanes = LanesOf(ey), planeLanes = LanesOf(plane);
    const Lanes figureColor = LanesOf(skeleton.color);
    // The item's vertices and indices are written in place, sized once for the whole figure.
    out.BeginItem(sortingOrder, view.Depth(origin));
    if (ex.z == 0 && ey.z == 0) out.MarkFlat();  // facing the camera: every distance is the plane's
    uint32_t next = out.NextVertex();
    DrawVertex* v = out.AddVertices(vertexCount);
    uint32_t* index = out.AddIndices(indexCount);
    for (const Slot& slot : slots) {
        if (!shown(slot)) continue;
        const PolygonAttachment& att = *slot.attachment;
        const Affine2& b = bones[slot.data->bone].world;
        const ViewMap map{exLanes * Splat(b.a) + eyLanes * Splat(b.c),
                          exLanes * Splat(b.b) + eyLanes * Splat(b.d), Lanes{},
                          exLanes * Splat(b.x) + eyLanes * Splat(b.y) + planeLanes};
        const Lanes color = figureColor * LanesOf(slot.color) * LanesOf(att.color);
#pragma GCC unroll 4
        for (Vec2 p : att.vertices) WriteVertex(*v++, map.OfPlanePoint(p), color, {});
        // Triangulated when the attachment was read, so every index lies within its vertices.
        const auto& t = att.triangles;
        const size_t n = t.size() / 3 * 3;
        OffsetIndices(t.data(), n, next, index);
        index += n;
        next += static_cast<uint32_t>(att.vertices.size());
    }
}

}  // namespace rt
