#pragma once

#include <vector>

#include "engine/gfx/RenderBackend.h"

namespace rt {

// Draws nothing; counts calls and triangles, and can keep what was sent for inspection.
class NullBackend final : public RenderBackend {
public:
    struct DrawCall {
        TextureId texture = 0;
        TextureId target = 0;
        int vertexCount = 0;
        int indexCount = 0;
        int firstVertex = 0;  // into `vertices` when recording
        std::optional<ScreenRect> clip;
    };

    explicit NullBackend(Vec2 screenSize = {1280, 720}) : size_(screenSize) { slots_.reserve(kKeptTextures); }

    void SetScreenSize(Vec2 size) { size_ = size; }
    Vec2 ScreenSize() const override { return size_; }
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void UpdateTexture(TextureId, int, int, int, int, const uint8_t*, int) override {}
    void DestroyTexture(TextureId id) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void SetRenderTarget(TextureId target) override { target_ = target; }
    void Clear(Color color) override;

    void BeginFrame(Color clear) override;
    void DrawTriangles(const ScreenVertex* vertices, int vertexCount, const int* indices, int indexCount,
                       TextureId texture) override;
    void SetClip(const ScreenRect* clip) override {
        clip_ = clip ? std::optional<ScreenRect>(*clip) : std::nullopt;
    }
    bool ReadPixels(Image& out) override;  // the current target's size, filled with its clear colour
    void Present() override {}

    int LiveTextures() const;

    // Every call of the frame so far; with recordVertices also the vertices and indices (each
    // call's own, from its first vertex), in call order.
    bool recordVertices = false;
    std::vector<DrawCall> calls;
    std::vector<ScreenVertex> vertices;
    std::vector<int> indices;

private:
    struct Slot {
        bool live = false;
        Vec2 size;
        Color clear;
    };
    Slot* Find(TextureId id);
    // Room kept, so a texture made in a steady frame (a new glyph page) grows nothing.
    static constexpr size_t kKeptTextures = 32;

    Vec2 size_;
    Color screenClear_;
    TextureId target_ = 0;
    std::optional<ScreenRect> clip_;
    std::vector<Slot> slots_;  // index = id - 1
};

}  // namespace rt
