#include "engine/gfx/MeshRenderer.h"

#include "engine/gfx/Camera.h"
#include "engine/scene/GameObject.h"

namespace rt {

void MeshRenderer::Draw(DrawList& out, const CameraProjection& view) {
    if (!mesh || mesh->triangles.empty()) return;
    Color tint = material ? material->color() : Color::White();
    if (tint.a <= 0) return;
    const Mat4& m = transform().LocalToWorld();
    const Mesh& k = *mesh;
    if (k.BoundsKnown()) {
        Vec3 lo = k.BoundsMin(), hi = k.BoundsMax();
        const Vec3 corners[8] = {m.MultiplyPoint({lo.x, lo.y, lo.z}), m.MultiplyPoint({hi.x, lo.y, lo.z}),
                                 m.MultiplyPoint({lo.x, hi.y, lo.z}), m.MultiplyPoint({hi.x, hi.y, lo.z}),
                                 m.MultiplyPoint({lo.x, lo.y, hi.z}), m.MultiplyPoint({hi.x, lo.y, hi.z}),
                                 m.MultiplyPoint({lo.x, hi.y, hi.z}), m.MultiplyPoint({hi.x, hi.y, hi.z})};
        if (!view.MayShow(corners)) return;
    }
    out.BeginItem(sortingOrder, view.Depth(m.MultiplyPoint(mesh->BoundsCenter())),
                  material ? material->mainTexture : 0, lit);
    bool colored = k.colors.size() == k.vertices.size();
    bool mapped = k.uvs.size() == k.vertices.size();
    DrawVertex* added = out.AddVertices(k.vertices.size());
    for (size_t i = 0; i < k.vertices.size(); ++i)
        added[i] = {m.MultiplyPoint(k.vertices[i]), colored ? k.colors[i] * tint : tint,
                    mapped ? k.uvs[i] : Vec2{}};
    auto count = static_cast<uint32_t>(k.vertices.size());
    for (size_t i = 0; i + 2 < k.triangles.size(); i += 3) {
        uint32_t a = k.triangles[i], b = k.triangles[i + 1], c = k.triangles[i + 2];
        if (a < count && b < count && c < count) out.AddTriangle(a, b, c);
    }
}

}  // namespace rt
