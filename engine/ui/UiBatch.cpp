#include "engine/ui/UiBatch.h"

namespace rt {

uint32_t UiBatch::BeginRun(TextureId texture) {
    if (!begun_ || texture != texture_) {
        out_.BeginItem(order_, 0, texture, false);
        begun_ = true;
        texture_ = texture;
    }
    return out_.NextVertex();
}

void UiBatch::Append(const UiTriangles& triangles, Vec2 translation) {
    const DrawVertex* vertex = triangles.vertices.data();
    const uint32_t* index = triangles.indices.data();
    for (const UiTriangles::Run& run : triangles.runs) {
        const uint32_t base = BeginRun(run.texture);
        DrawVertex* out = out_.AddVertices(run.vertexCount);
        for (uint32_t k = 0; k < run.vertexCount; ++k, ++vertex) {
            // The sums UiAffine::Apply finishes with, then the flip.
            const Vec3& p = vertex->position;
            out[k] = {
                {p.x + translation.x, screenHeight_ - (p.y + translation.y), 0}, vertex->color, vertex->uv};
        }
        // The indices lie within the run's vertices, just added.
        uint32_t* outIndex = out_.AddIndices(run.indexCount);
        for (uint32_t k = 0; k < run.indexCount; ++k) outIndex[k] = base + *index++;
    }
}

}  // namespace rt
