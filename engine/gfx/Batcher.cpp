#include "engine/gfx/Batcher.h"

namespace rt {

void Batcher::Use(RenderBackend& backend, TextureId texture) {
    if (texture != texture_ && indexCount_ > 0) Flush(backend);
    texture_ = texture;
}

void Batcher::Flush(RenderBackend& backend) {
    if (indexCount_ > 0)
        backend.DrawTriangles(vertices_.data(), static_cast<int>(vertexCount_), indices_.data(),
                              static_cast<int>(indexCount_), texture_);
    vertexCount_ = indexCount_ = 0;
}

}  // namespace rt
