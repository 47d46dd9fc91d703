#include "engine/ui/RawImage.h"

namespace rt {

void RawImage::Populate(UiMesh& mesh, const UiLayout& layout, Color c) {
    // Texture rows run top to bottom.
    Vec2 topLeft{uvRect.min.x, 1 - uvRect.Max().y};
    Vec2 bottomRight{uvRect.Max().x, 1 - uvRect.min.y};
    mesh.Quad(layout.toScreen, layout.rect.min, layout.rect.Max(), c, texture, topLeft, bottomRight);
}

}  // namespace rt
