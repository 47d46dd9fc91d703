#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/scene/GameObject.h"

namespace rt {

void SpriteRenderer::UpdateBounds() {
    if (boundsOf_ == sprite && boundsVertexCount_ == sprite->vertices.size()) return;
    boundsOf_ = sprite;
    boundsVertexCount_ = sprite->vertices.size();
    boundsMin_ = boundsMax_ = sprite->vertices.empty() ? Vec2{} : sprite->vertices[0].position;
    for (const SpriteVertex& v : sprite->vertices) {
        boundsMin_ = {std::min(boundsMin_.x, v.position.x), std::min(boundsMin_.y, v.position.y)};
        boundsMax_ = {std::max(boundsMax_.x, v.position.x), std::max(boundsMax_.y, v.position.y)};
    }
}

void SpriteRenderer::Draw(DrawList& out, const CameraProjection& view) {
    if (!sprite || sprite->triangles.empty() || color.a <= 0) return;
    Mat4 m = transform().LocalToWorld();
    float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
    UpdateBounds();
    const Vec3 corners[4] = {m.MultiplyPoint({boundsMin_.x * sx, boundsMin_.y * sy, 0}),
                             m.MultiplyPoint({boundsMax_.x * sx, boundsMin_.y * sy, 0}),
                             m.MultiplyPoint({boundsMax_.x * sx, boundsMax_.y * sy, 0}),
                             m.MultiplyPoint({boundsMin_.x * sx, boundsMax_.y * sy, 0})};
    if (!view.MayShow(corners)) return;
    out.BeginItem(sortingOrder, view.Depth(m.Translation()), sprite->texture, lit);
    const Vec3 ax{m.m[0] * sx, m.m[1] * sx, m.m[2] * sx}, ay{m.m[4] * sy, m.m[5] * sy, m.m[6] * sy};
    const Vec3 origin = m.Translation();
    DrawVertex* added = out.AddVertices(sprite->vertices.size());
    for (const SpriteVertex& v : sprite->vertices)
        *added++ = {ax * v.position.x + ay * v.position.y + origin, v.color * color, v.uv};
    const auto& t = sprite->triangles;
    out.AddTriangles({t.data(), t.size() - t.size() % 3});
}

}  // namespace rt
