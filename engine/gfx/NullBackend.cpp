/*
 * Keeps books instead of rendering: texture slots with sizes and clear colours, and a log of the
 * frame's draw calls. BeginFrame resets the log, target and clip; SetRenderTarget and SetClip set
 * what later calls are logged with. ReadPixels gives a plain image of the clear colour, whatever
 * was drawn.
 */
#include "engine/gfx/NullBackend.h"

#include <algorithm>

namespace rt {

TextureId NullBackend::CreateTexture(int width, int height, const uint8_t*) {
    slots_.push_back({true, {static_cast<float>(width), static_cast<float>(height)}, Color::Clear()});
    // The id is the slot's index plus one, which leaves 0 for the screen. Slots are not reused, so
    // an old id cannot come to mean a newer texture.
    return static_cast<TextureId>(slots_.size());
}

TextureId NullBackend::CreateRenderTarget(int width, int height) {
    return CreateTexture(width, height, nullptr);
}

NullBackend::Slot* NullBackend::Find(TextureId id) {
    if (id == 0 || id > slots_.size() || !slots_[id - 1].live) return nullptr;
    return &slots_[id - 1];
}

void NullBackend::DestroyTexture(TextureId id) {
    if (Slot* s = Find(id)) s->live = false;
}

int NullBackend::LiveTextures() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live; }));
}

// A clear aimed at a destroyed target is dropped.
void NullBackend::Clear(Color color) {
    if (target_ == 0)
        screenClear_ = color;
    else if (Slot* s = Find(target_))
        s->clear = color;
}

void NullBackend::BeginFrame(Color clear) {
    drawCallsThisFrame = 0;
    trianglesThisFrame = 0;
    calls.clear();
    vertices.clear();
    indices.clear();
    target_ = 0;
    clip_.reset();
    screenClear_ = clear;
}

void NullBackend::DrawTriangles(const ScreenVertex* v, int vertexCount, const int* triangles, int indexCount,
                                TextureId texture) {
    ++drawCallsThisFrame;
    trianglesThisFrame += indexCount / 3;
    // The first vertex is taken before the insert below, so it marks where this call's recorded
    // vertices start.
    calls.push_back({texture, target_, vertexCount, indexCount, static_cast<int>(vertices.size()), clip_});
    if (!recordVertices) return;
    vertices.insert(vertices.end(), v, v + vertexCount);
    indices.insert(indices.end(), triangles, triangles + indexCount);
}

bool NullBackend::ReadPixels(Image& out) {
    Vec2 size = size_;
    Color clear = screenClear_;
    if (target_ != 0) {
        Slot* s = Find(target_);
        // A destroyed target fails here, before the image is touched.
        if (!s) return false;
        size = s->size;
        clear = s->clear;
    }
    out.width = static_cast<int>(size.x);
    out.height = static_cast<int>(size.y);
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // Unpacked lowest byte first into each pixel's four bytes.
    uint32_t packed = clear.ToRGBA8();
    for (size_t i = 0; i < out.rgba.size(); i += 4)
        for (size_t k = 0; k < 4; ++k) out.rgba[i + k] = static_cast<uint8_t>(packed >> (8 * k));
    return true;
}

}  // namespace rt
