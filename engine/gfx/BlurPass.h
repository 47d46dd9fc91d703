#pragma once

#include "engine/gfx/RenderBackend.h"

namespace rt {

// What the menus steer: the world drawn blurred behind the screen layers.
struct Blur {
    bool enabled = false;
    float blurSize = 0;  // 0 is sharp; around 10 is heavily blurred
};

// Draws the world into a screen-sized target, then down-samples it, spreads it with two
// separable box passes on a quarter-size target and lays the result over the sharp image.
class BlurPass final {
public:
    ~BlurPass();
    // False when the backend has no render targets; the world is then drawn sharp.
    bool Begin(RenderBackend& backend, Vec2 screenSize, Color clear);
    void End(RenderBackend& backend, float blurSize);
    void Release();

private:
    void Quad(Vec2 size, Vec2 offset, float alpha);  // queued until the next draw

    RenderBackend* backend_ = nullptr;
    TextureId full_ = 0, smallA_ = 0, smallB_ = 0;
    int width_ = 0, height_ = 0;
    ScreenVertex vertices_[4 * 8];
    int indices_[6 * 8];
    int quads_ = 0;
};

}  // namespace rt
