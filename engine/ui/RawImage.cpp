/*
 * Draws a textured quad over the element's rectangle and reports whether its texture or shown part
 * has changed.
 */
#include "engine/ui/RawImage.h"

#include <bit>

namespace rt {

void RawImage::Populate(UiMesh& mesh, const UiLayout& layout, Color c) {
    // Texture rows run top to bottom.
    Vec2 topLeft{uvRect.min.x, 1 - uvRect.Max().y};
    Vec2 bottomRight{uvRect.Max().x, 1 - uvRect.min.y};
    mesh.Quad(layout.rect.min, layout.rect.Max(), c, texture, topLeft, bottomRight);
}

bool RawImage::SourceUnchanged() {
    // Compared as bits, so even a NaN equals itself.
    const Drawn now{texture, std::bit_cast<std::array<uint32_t, 4>>(uvRect)};
    const bool same = now == drawn_;
    drawn_ = now;
    return same;
}

}  // namespace rt
