/*
 * Builds a jagged line by midpoint displacement and draws it as two fading ribbons. Fire fills
 * offsets_ once and stamps the game time; Draw then lays the same offsets between the current
 * ends, so the shape holds while the bolt stretches with its objects. IsVisible gates drawing by
 * age and by both ends being present.
 */
#include "engine/gfx/LightningBolt.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

void LightningBolt::Awake() { offsets_.reserve((size_t{1} << std::clamp(generations, 1, 10)) + 1); }

void LightningBolt::Fire() {
    int g = std::clamp(generations, 1, 10);
    // A power of two plus one lets every halving land on a whole index: 5 generations give 33
    // points.
    size_t n = (size_t{1} << g) + 1;
    offsets_.assign(n, 0.f);
    // Midpoint displacement: each halving jitters the new midpoints by half as much.
    Random& random = world().random;
    float amount = chaos;
    // Coarse to fine, since each midpoint averages neighbours that earlier passes settled: with 33
    // points the first pass sets 16 from 0 and 32, the next sets 8 and 24.
    for (size_t step = n - 1; step > 1; step /= 2) {
        for (size_t i = step / 2; i < n; i += step)
            offsets_[i] =
                (offsets_[i - step / 2] + offsets_[i + step / 2]) * 0.5f + random.Range(-amount, amount);
        amount *= 0.5f;
    }
    firedAt_ = world().clock.time;
    fired_ = true;
}

bool LightningBolt::IsVisible() const {
    return fired_ && world().clock.time - firedAt_ < duration && source && destination;
}

void LightningBolt::Strip(DrawList& out, const CameraProjection& view, Vec3 from, Vec3 to, float halfWidth,
                          Color c, float edgeAlpha) {
    Vec3 along = to - from;
    // Perpendicular in the xy plane, so jitter and width leave z alone.
    Vec3 side = Vec3{-along.y, along.x, 0}.Normalized();
    float len = along.Length();
    size_t n = offsets_.size();
    Color edge{c.r, c.g, c.b, c.a * edgeAlpha};
    uint32_t prevA = 0, prevM = 0, prevB = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        Vec3 p = from + along * t + side * (offsets_[i] * len);
        // Thinner towards the far end, like a discharge spreading out.
        float w = halfWidth * (1.f - 0.6f * t);
        uint32_t a = out.AddVertex(view.WorldToView(p - side * w), edge);
        uint32_t m = out.AddVertex(view.WorldToView(p), c);
        uint32_t b = out.AddVertex(view.WorldToView(p + side * w), edge);
        if (i > 0) {
            out.AddQuad(prevA, prevM, m, a);
            out.AddQuad(prevM, prevB, b, m);
        }
        prevA = a;
        prevM = m;
        prevB = b;
    }
}

void LightningBolt::Draw(DrawList& out, const CameraProjection& view) {
    if (!IsVisible() || offsets_.size() < 2) return;
    float life = 1.f - static_cast<float>((world().clock.time - firedAt_) / std::max(1e-4f, duration));
    Vec3 from = source->transform.Position();
    Vec3 to = destination->transform.Position();
    out.BeginItem(sortingOrder, view.Depth((from + to) * 0.5f), 0, lit);
    // The glow goes in first, its edges fully transparent, and the core follows in the same item.
    Strip(out, view, from, to, glowWidth * 0.5f, {glowColor.r, glowColor.g, glowColor.b, glowColor.a * life},
          0);
    Strip(out, view, from, to, width * 0.5f, {color.r, color.g, color.b, color.a * life}, 0.6f);
}

}  // namespace rt
