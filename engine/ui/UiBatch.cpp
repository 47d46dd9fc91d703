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

void UiBatch::Skip(const UiTriangles& triangles) {
    // Counted as the items they would have started.
    bool begun = begun_;
    TextureId texture = texture_;
    for (const UiTriangles::Run& run : triangles.runs) {
        if (begun && run.texture == texture) continue;
        ++skippedItems_;
        begun = true;
        texture = run.texture;
    }
    // The next triangles start an item of their own: the one they would have joined may be
    // the one left out.
    if (!triangles.runs.empty()) begun_ = false;
    skippedVertices_ += triangles.vertices.size();
    skippedIndices_ += triangles.indices.size();
}

void UiBatch::KeepRoomForSkipped() {
    // Grown as push_back grows it, so a slowly rising need reallocates seldom.
    if (const size_t items = out_.items.size() + skippedItems_; items > out_.items.capacity())
        out_.items.reserve(std::max(items, 2 * out_.items.capacity()));
    out_.vertices.Append(skippedVertices_);
    out_.vertices.Drop(skippedVertices_);
    out_.indices.Append(skippedIndices_);
    out_.indices.Drop(skippedIndices_);
}

}  // namespace rt
