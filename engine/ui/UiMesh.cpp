#include "engine/ui/UiMesh.h"

namespace rt {

void UiMesh::BeginRun(TextureId texture) {
    if (!begun_ || texture != texture_) {
        out_.BeginItem(order_, 0, texture, false);
        itemBase_ = static_cast<uint32_t>(out_.vertices.size());
        begun_ = true;
        texture_ = texture;
    }
    runBase_ = static_cast<uint32_t>(out_.vertices.size()) - itemBase_;
}

uint32_t UiMesh::Vertex(const UiAffine& toScreen, Vec2 local, Color color, Vec2 uv) {
    return out_.AddVertex(Pixels(toScreen, local), color, uv) - runBase_;
}

void UiMesh::Quad(const UiAffine& toScreen, Vec2 min, Vec2 max, Color color, TextureId texture,
                  Vec2 uvTopLeft, Vec2 uvBottomRight) {
    BeginRun(texture);
    const uint32_t first = out_.NextVertex();
    DrawVertex* v = out_.AddVertices(4);
    v[0] = {Pixels(toScreen, {min.x, max.y}), color, uvTopLeft};
    v[1] = {Pixels(toScreen, {max.x, max.y}), color, {uvBottomRight.x, uvTopLeft.y}};
    v[2] = {Pixels(toScreen, {max.x, min.y}), color, uvBottomRight};
    v[3] = {Pixels(toScreen, {min.x, min.y}), color, {uvTopLeft.x, uvBottomRight.y}};
    // The corners were just added, so the indices need no check.
    uint32_t* index = out_.AddIndices(6);
    const uint32_t corners[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) index[i] = first + corners[i];
}

}  // namespace rt
