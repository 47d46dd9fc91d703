#include "engine/ui/UiImage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rt {

namespace {
// A sprite Populate cannot place draws the plain rectangle instead.
bool Drawable(const Sprite* s) {
    return s && !s->vertices.empty() && s->rect.width > 0 && s->rect.height > 0;
}
}  // namespace

UiImage::UiImage(const Sprite* sprite) : sprite(sprite) {
    if (Drawable(sprite))
        KeepRoomFor(sprite->vertices.size(), sprite->triangles.size() - sprite->triangles.size() % 3);
    else
        KeepRoomFor(4, 6);
}

void UiImage::SetNativeSize(float scale) {
    if (!sprite) return;
    if (auto* rt = gameObject().GetComponent<RectTransform>())
        rt->sizeDelta = Vec2{sprite->rect.width, sprite->rect.height} * scale;
}

void UiImage::Populate(UiMesh& mesh, const UiLayout& layout, Color c) {
    const UiRect& r = layout.rect;
    if (!Drawable(sprite)) {
        mesh.Quad(r.min, r.Max(), c);
        return;
    }
    // Sprite vertices are local units around its pivot; its pixel rect maps onto ours.
    const Sprite& s = *sprite;
    Vec2 scale{r.size.x / s.rect.width, r.size.y / s.rect.height};
    mesh.BeginRun(s.texture);
    DrawVertex* out = mesh.Vertices(s.vertices.size());
    for (const auto& v : s.vertices) {
        Vec2 px = s.pivot + v.position * s.pixelsPerUnit;
        *out++ = {mesh.Point(r.min + Vec2{px.x * scale.x, px.y * scale.y}), v.color * c, v.uv};
    }
    mesh.Triangles({s.triangles.data(), s.triangles.size() - s.triangles.size() % 3});
}

bool UiImage::SourceUnchanged() {
    // Sprites belong to the resources and are not changed in place, as the world's renderer
    // also relies on.
    const Drawn now{sprite, sprite ? sprite->vertices.size() : 0, sprite ? sprite->triangles.size() : 0};
    const bool same = now == drawn_;
    drawn_ = now;
    return same;
}

}  // namespace rt
