/*
 * Begin prepares three targets, reuses them while backend and size stay the same, and leaves the
 * full-size one bound, so whatever is drawn before End lands in it. End then passes the image
 * between the two small targets and composes the result on target 0. It relies on a Begin that
 * returned true.
 */
#include "engine/gfx/BlurPass.h"

#include <algorithm>

namespace rt {

namespace {
constexpr int kDownsample = 4;
constexpr int kTaps = 5;
}  // namespace

BlurPass::~BlurPass() { Release(); }

void BlurPass::Release() {
    // The textures belong to this backend, so it must outlive the pass: the destructor comes
    // through here too.
    if (!backend_) return;
    for (TextureId t : {full_, smallA_, smallB_})
        if (t) backend_->DestroyTexture(t);
    full_ = smallA_ = smallB_ = 0;
    width_ = height_ = 0;
}

bool BlurPass::Begin(RenderBackend& backend, Vec2 screenSize, Color clear) {
    // At least one pixel each way, so a screen of zero size still asks for a valid target.
    int w = std::max(1, static_cast<int>(screenSize.x));
    int h = std::max(1, static_cast<int>(screenSize.y));
    if (&backend != backend_ || w != width_ || h != height_ || !full_) {
        Release();
        backend_ = &backend;
        width_ = w;
        height_ = h;
        full_ = backend.CreateRenderTarget(w, h);
        smallA_ = backend.CreateRenderTarget(std::max(1, w / kDownsample), std::max(1, h / kDownsample));
        smallB_ = backend.CreateRenderTarget(std::max(1, w / kDownsample), std::max(1, h / kDownsample));
        // If one target fails, Release frees those that were made and zeroes the size, so the next
        // Begin tries again.
        if (!full_ || !smallA_ || !smallB_) {
            Release();
            return false;
        }
    }
    backend.SetRenderTarget(full_);
    backend.Clear(clear);
    return true;
}

void BlurPass::Quad(Vec2 size, Vec2 offset, float alpha) {
    // Each quad takes 4 vertices and 6 indices. The arrays hold 8 quads, so kTaps may not exceed 8
    // without enlarging them.
    ScreenVertex* v = vertices_ + quads_ * 4;
    Color c{1, 1, 1, alpha};
    v[0] = {{offset.x, offset.y}, c, {0, 0}};
    v[1] = {{offset.x + size.x, offset.y}, c, {1, 0}};
    v[2] = {{offset.x + size.x, offset.y + size.y}, c, {1, 1}};
    v[3] = {{offset.x, offset.y + size.y}, c, {0, 1}};
    int* i = indices_ + quads_ * 6;
    int b = quads_ * 4;
    i[0] = b;
    i[1] = b + 1;
    i[2] = b + 2;
    i[3] = b;
    i[4] = b + 2;
    i[5] = b + 3;
    ++quads_;
}

void BlurPass::End(RenderBackend& backend, float blurSize) {
    Vec2 full{static_cast<float>(width_), static_cast<float>(height_)};
    Vec2 small{static_cast<float>(std::max(1, width_ / kDownsample)),
               static_cast<float>(std::max(1, height_ / kDownsample))};
    auto draw = [&](TextureId texture) {
        backend.DrawTriangles(vertices_, quads_ * 4, indices_, quads_ * 6, texture);
        // Resetting the count lets the next Quad write from the start of the arrays.
        quads_ = 0;
    };
    // Drawing copy k with alpha 1/k leaves the plain average of all copies.
    auto spread = [&](TextureId from, TextureId to, Vec2 step) {
        backend.SetRenderTarget(to);
        backend.Clear(Color::Clear());
        // The centred copy goes first and covers the target, so the shifted ones never
        // blend with the empty clear colour at the edges.
        for (int k = 0; k < kTaps; ++k) {
            // For k = 0 to 4 this gives 0, -1, 1, -2, 2: the centre, then pairs moving outwards.
            float o = static_cast<float>((k + 1) / 2) * (k % 2 ? -1.f : 1.f);
            Quad(small, step * o, 1.f / static_cast<float>(k + 1));
        }
        draw(from);
    };

    backend.SetRenderTarget(smallA_);
    backend.Clear(Color::Clear());
    Quad(small, {}, 1);
    draw(full_);
    // In small-target pixels: a blurSize of 10 gives a step of 2.5, so the outer copies shift by
    // 5, about 20 screen pixels.
    float step = std::max(0.f, blurSize) * 0.25f;
    spread(smallA_, smallB_, {step, 0});
    spread(smallB_, smallA_, {0, step});

    backend.SetRenderTarget(0);
    // The sharp image goes down first, for the blurred one to blend over. A blurSize of 1 mixes
    // them evenly; from 2 upwards the blurred copy has full alpha.
    Quad(full, {}, 1);
    draw(full_);
    // A small size fades the blurred image in instead of jumping to the down-sampled one.
    Quad(full, {}, std::clamp(blurSize * 0.5f, 0.f, 1.f));
    draw(smallA_);
}

}  // namespace rt
