#include "engine/gfx/MeshRenderer.h"

#include "engine/gfx/Camera.h"
#include "engine/scene/GameObject.h"

namespace rt {

void MeshRenderer::Draw(DrawList& out, const CameraProjection& view) {
    if (!mesh || mesh->triangles.empty()) return;
    Color tint = material ? material->color() : Color::White();
    if (tint.a <= 0) return;
    const Mat4& world = transform().LocalToWorld();
    const Mat4 m = view.ToView(world);
    Mesh& k = *mesh;
    if (k.BoundsKnown()) {
        Vec3 lo = k.BoundsMin(), hi = k.BoundsMax();
        const Vec3 corners[8] = {m.MultiplyPoint({lo.x, lo.y, lo.z}), m.MultiplyPoint({hi.x, lo.y, lo.z}),
                                 m.MultiplyPoint({lo.x, hi.y, lo.z}), m.MultiplyPoint({hi.x, hi.y, lo.z}),
                                 m.MultiplyPoint({lo.x, lo.y, hi.z}), m.MultiplyPoint({hi.x, lo.y, hi.z}),
                                 m.MultiplyPoint({lo.x, hi.y, hi.z}), m.MultiplyPoint({hi.x, hi.y, hi.z})};
        if (!view.MayShow(corners)) return;
    }
    out.BeginItem(sortingOrder, view.Depth(world.MultiplyPoint(mesh->BoundsCenter())),
                  material ? material->mainTexture : 0, lit);
    const size_t count = k.vertices.size();
    DrawVertex* added = out.AddVertices(count);
    // MultiplyPoint's sums in its order, kept inline for the loop.
    const Vec3 ax{m.m[0], m.m[1], m.m[2]}, ay{m.m[4], m.m[5], m.m[6]}, az{m.m[8], m.m[9], m.m[10]};
    const Vec3 origin = m.Translation();
    for (size_t i = 0; i < count; ++i) {
        const Vec3 p = k.vertices[i];
        added[i] = {ax * p.x + ay * p.y + az * p.z + origin, tint, {}};
    }
    if (k.colors.size() == count)
        for (size_t i = 0; i < count; ++i) added[i].color = k.colors[i] * tint;
    if (k.uvs.size() == count)
        for (size_t i = 0; i < count; ++i) added[i].uv = k.uvs[i];
    if (k.TrianglesFit())
        out.UseTriangles(k.triangles);
    else
        out.AddTriangles(k.triangles);
}

}  // namespace rt
