#include "engine/ui/UiBatch.h"

#include <algorithm>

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
        // Copied whole, then only the points are finished: the sums UiAffine::Apply ends with,
        // then the flip.
        DrawVertex* out =
            std::copy_n(vertex, run.vertexCount, out_.AddVertices(run.vertexCount)) - run.vertexCount;
        for (uint32_t k = 0; k < run.vertexCount; ++k) {
            Vec3& p = out[k].position;
            p.x += translation.x;
            p.y = screenHeight_ - (p.y + translation.y);
        }
        vertex += run.vertexCount;
        // The indices lie within the run's vertices, just added.
        const uint32_t indexCount = run.indexCount;  // read once: the writes below may alias it
        uint32_t* outIndex = out_.AddIndices(indexCount);
        for (uint32_t k = 0; k < indexCount; ++k) outIndex[k] = base + index[k];
        index += indexCount;
    }
}

}  // namespace rt
