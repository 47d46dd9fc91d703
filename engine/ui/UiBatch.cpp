#include "engine/ui/UiBatch.h"

#include <algorithm>

#include "engine/gfx/OffsetIndices.h"

namespace rt {

namespace {

// Room for `extra` more, asked for in steps no larger than what the buffer holds, so it grows
// by doubling as it does when the triangles are added one element at a time.
template <class T>
void KeepRoom(GrowBuffer<T>& buffer, size_t extra) {
    size_t asked = 0;
    while (asked < extra) {
        const size_t step = std::min(extra - asked, std::max<size_t>(buffer.size(), 1));
        buffer.Append(step);
        asked += step;
    }
    buffer.Drop(asked);
}

}  // namespace

uint32_t UiBatch::BeginRun(TextureId texture) {
    if (!begun_ || texture != texture_) {
        out_.BeginItem(order_, 0, texture, false);
        begun_ = true;
        texture_ = texture;
    }
    return out_.NextVertex();
}

void UiBatch::CountItems(const UiTriangles& triangles) {
    for (const UiTriangles::Run& run : triangles.runs) {
        if (allBegun_ && run.texture == allTexture_) continue;
        ++itemsIfAllDrawn_;
        allBegun_ = true;
        allTexture_ = run.texture;
    }
}

void UiBatch::Append(const UiTriangles& triangles, Vec2 translation) {
    CountItems(triangles);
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
        OffsetIndices(index, run.indexCount, base, out_.AddIndices(run.indexCount));
        index += run.indexCount;
    }
}

void UiBatch::Skip(const UiTriangles& triangles) {
    CountItems(triangles);
    // The next triangles start an item of their own: the one they would have joined may be
    // the one left out.
    if (!triangles.runs.empty()) begun_ = false;
    skippedVertices_ += triangles.vertices.size();
    skippedIndices_ += triangles.indices.size();
}

void UiBatch::KeepRoomForSkipped() {
    // Grown as push_back grows it, so a slowly rising need reallocates seldom.
    if (const size_t items = firstItem_ + itemsIfAllDrawn_; items > out_.items.capacity())
        out_.items.reserve(std::max(items, 2 * out_.items.capacity()));
    KeepRoom(out_.vertices, skippedVertices_);
    KeepRoom(out_.indices, skippedIndices_);
}

}  // namespace rt
