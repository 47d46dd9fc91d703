#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/ViewMap.h"
#include "engine/scene/GameObject.h"

namespace rt {

void SpriteRenderer::Remeasure() {
    measured_ = sprite;
    measuredVertices_ = sprite->vertices.size();
    measuredIndices_ = sprite->triangles.size();
    trianglesFit_ = TrianglesFit(sprite->triangles, sprite->vertices.size());
    boundsMin_ = boundsMax_ = sprite->vertices.empty() ? Vec2{} : sprite->vertices[0].position;
    for (const SpriteVertex& v : sprite->vertices) {
        boundsMin_ = {std::min(boundsMin_.x, v.position.x), std::min(boundsMin_.y, v.position.y)};
        boundsMax_ = {std::max(boundsMax_.x, v.position.x), std::max(boundsMax_.y, v.position.y)};
    }
}

void SpriteRenderer::Draw(DrawList& out, const CameraProjection& view) {
    if (!sprite || sprite->triangles.empty() || color.a <= 0) return;
    const Mat4& world = transform().LocalToWorld();
    // Only the x, y and translation columns of the combined matrix (view.ToView) are needed:
    // the sprite lies in its z = 0 plane.
    const Lanes x = view.worldToView.ProductColumn(world, 0), y = view.worldToView.ProductColumn(world, 1),
                origin = view.worldToView.ProductColumn(world, 3);
    Measure();
    // The fourth lanes (a point's w) are never read: positions are three floats.
    const ViewMap map{flipX ? x * Splat(-1) : x, flipY ? y * Splat(-1) : y, Lanes{}, origin};
    // The bounds' corners placed by the sprite's own map: flipping by 1 or -1 is exact either
    // way round, and only a zero's sign can differ from placing them by the whole matrix.
    const Vec3 corners[4] = {
        Vec3Of(map.OfPlanePoint(boundsMin_)), Vec3Of(map.OfPlanePoint({boundsMax_.x, boundsMin_.y})),
        Vec3Of(map.OfPlanePoint(boundsMax_)), Vec3Of(map.OfPlanePoint({boundsMin_.x, boundsMax_.y}))};
    if (!view.MayShowQuad(corners)) return;
    // The combined matrix's z translation is the same sum as the origin's depth.
    out.BeginItem(sortingOrder, Vec3Of(origin).z, sprite->texture, lit);
    // Facing the camera, every vertex's distance is the origin's, to the bit.
    if (Vec3Of(x).z == 0 && Vec3Of(y).z == 0) out.MarkFlat();
    DrawVertex* added = out.AddVertices(sprite->vertices.size());
    const Lanes tint = LanesOf(color);
    // Unrolled, as the world pass's loop is: counting is a good part of so short a loop.
    if (color == Color::White()) {  // a white tint leaves every colour as it is
#pragma GCC unroll 4
        for (const SpriteVertex& v : sprite->vertices)
            WriteVertex(*added++, map.OfPlanePoint(v.position), LanesOf(v.color), v.uv);
    } else {
#pragma GCC unroll 4
        for (const SpriteVertex& v : sprite->vertices)
            WriteVertex(*added++, map.OfPlanePoint(v.position), LanesOf(v.color) * tint, v.uv);
    }
    if (trianglesFit_)
        out.UseTriangles(sprite->triangles);
    else
        out.AddTriangles(sprite->triangles);
}

}  // namespace rt
