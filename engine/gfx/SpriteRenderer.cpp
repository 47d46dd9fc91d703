#include "engine/gfx/SpriteRenderer.h"

#include "engine/gfx/Camera.h"
#include "engine/scene/GameObject.h"

namespace rt {

void SpriteRenderer::Draw(DrawList& out, const Camera& camera) {
    if (!sprite || sprite->triangles.empty() || color.a <= 0) return;
    Mat4 m = transform().LocalToWorld();
    out.BeginItem(sortingOrder, camera.Depth(m.Translation()), sprite->texture, lit);
    float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
    for (const SpriteVertex& v : sprite->vertices)
        out.AddVertex(m.MultiplyPoint({v.position.x * sx, v.position.y * sy, 0}), v.color * color, v.uv);
    const auto& t = sprite->triangles;
    for (size_t i = 0; i + 2 < t.size(); i += 3) out.AddTriangle(t[i], t[i + 1], t[i + 2]);
}

}  // namespace rt
