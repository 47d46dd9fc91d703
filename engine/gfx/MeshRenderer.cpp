#include "engine/gfx/MeshRenderer.h"

#include "engine/gfx/Camera.h"
#include "engine/scene/GameObject.h"

namespace rt {

void MeshRenderer::Draw(DrawList& out, const CameraProjection& view) {
    if (!mesh || mesh->triangles.empty()) return;
    Color tint = material ? material->color() : Color::White();
    if (tint.a <= 0) return;
    Mat4 m = transform().LocalToWorld();
    out.BeginItem(sortingOrder, view.Depth(m.MultiplyPoint(mesh->BoundsCenter())),
                  material ? material->mainTexture : 0, lit);
    const Mesh& k = *mesh;
    bool colored = k.colors.size() == k.vertices.size();
    bool mapped = k.uvs.size() == k.vertices.size();
    for (size_t i = 0; i < k.vertices.size(); ++i)
        out.AddVertex(m.MultiplyPoint(k.vertices[i]), colored ? k.colors[i] * tint : tint,
                      mapped ? k.uvs[i] : Vec2{});
    auto count = static_cast<uint32_t>(k.vertices.size());
    for (size_t i = 0; i + 2 < k.triangles.size(); i += 3) {
        uint32_t a = k.triangles[i], b = k.triangles[i + 1], c = k.triangles[i + 2];
        if (a < count && b < count && c < count) out.AddTriangle(a, b, c);
    }
}

}  // namespace rt
