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
    uint32_t a = Vertex(toScreen, {min.x, max.y}, color, uvTopLeft);
    uint32_t b = Vertex(toScreen, {max.x, max.y}, color, {uvBottomRight.x, uvTopLeft.y});
    uint32_t c = Vertex(toScreen, {max.x, min.y}, color, uvBottomRight);
    uint32_t d = Vertex(toScreen, {min.x, min.y}, color, {uvTopLeft.x, uvBottomRight.y});
    Triangle(a, b, c);
    Triangle(a, c, d);
}

}  // namespace rt
