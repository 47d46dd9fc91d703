#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/SceneManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/NullBackend.h"
#include "engine/gfx/RenderSystem.h"
#include "tests/scene/GameWorld.h"
#include "world/TerrainManager.h"
#include "world/WeatherManager.h"

namespace rt {

namespace {
constexpr int kColumnStep = 16;  // screen columns looked at

// Where an opaque triangle crosses a column looked at, in screen y, and the call it came in.
struct Span {
    float low, high;
    size_t call;
};

// Where the triangle meets the vertical line at `x`, as [low, high] in screen y; false when
// it does not.
bool Crossing(const ScreenVertex* t[3], float x, Span& out) {
    float low = 1e30f, high = -1e30f;
    for (int e = 0; e < 3; ++e) {
        const Vec2 p = t[e]->position, q = t[(e + 1) % 3]->position;
        if (x < std::min(p.x, q.x) || x > std::max(p.x, q.x)) continue;
        const float y = p.x == q.x ? p.y : p.y + (x - p.x) * (q.y - p.y) / (q.x - p.x);
        const float other = p.x == q.x ? q.y : y;
        low = std::min({low, y, other});
        high = std::max({high, y, other});
    }
    out.low = low;
    out.high = high;
    return low <= high;
}

// Whether the spans of calls after `call`, sorted by their low ends, together hold every
// point from `from` to `to`.
bool Covers(const std::vector<Span>& spans, size_t call, float from, float to) {
    float reached = from;
    for (const Span& s : spans) {
        if (s.call <= call) continue;
        if (s.low > reached + 1e-3f) break;
        reached = std::max(reached, s.high);
    }
    return reached >= to;
}
}  // namespace

// In a run in rain, whatever a clip leaves out of the sky or a mountain range is filled over
// by opaque triangles drawn after it: at every pixel centre of the columns looked at, below
// the clip, down to the bottom of the screen, whether or not the ground's body reaches below
// the screen. And the sky is clipped in most frames, by a good part of the screen.
TEST(BackdropClip, WhatAClipLeavesOutIsFilledOverByOpaqueTrianglesDrawnLater) {
    GameWorld g(GameWorld::ReturningPlayer);
    auto& backend = static_cast<NullBackend&>(g.world.System<RenderSystem>()->Backend());
    backend.recordVertices = true;
    g.StepSeconds(0.6);
    SceneManager::instance->StartGame();
    WeatherManager::instance->StartWeather(WeatherManager::rain);
    const Vec2 screen = backend.ScreenSize();
    const Camera& camera = *g.world.System<RenderSystem>()->mainCamera;
    const TerrainManager& ground = *g.world.Find("Terrain")->GetComponent<TerrainManager>();
    const int frames = 480;
    int checked = 0, groundToTheBottom = 0, groundAboveTheBottom = 0;
    int skyClipped = 0;
    double skyRowsKept = 0;
    // By column looked at, where each opaque untextured triangle on the screen crosses it.
    std::vector<std::vector<Span>> columns(static_cast<size_t>(screen.x) / kColumnStep);
    auto columnX = [](size_t k) { return static_cast<float>(k * kColumnStep) + 0.5f; };
    // Every other frame is looked at, to keep the test short.
    for (int f = 0; f < frames; ++f) {
        g.Step();
        if (f % 2) continue;
        ++checked;
        // Both ways the ground can cover: its body reaching below the screen or not.
        const TerrainManager::Band band = ground.CoverBand(camera.Projection());
        if (band.top > -1e30f) ++(band.bottom < -1e30f ? groundToTheBottom : groundAboveTheBottom);
        const auto& calls = backend.calls;
        for (auto& column : columns) column.clear();
        // Only what is drawn after a clipped call can cover for it.
        const auto firstClipped =
            std::ranges::find_if(calls, [](const auto& d) { return d.clip.has_value(); });
        size_t firstIndex = 0;
        for (size_t c = 0; c < calls.size(); firstIndex += static_cast<size_t>(calls[c].indexCount), ++c) {
            const NullBackend::DrawCall& d = calls[c];
            if (d.texture != 0 || d.target != 0 ||
                calls.begin() + static_cast<std::ptrdiff_t>(c) <= firstClipped)
                continue;
            const ScreenVertex* v = &backend.vertices[static_cast<size_t>(d.firstVertex)];
            const int* idx = &backend.indices[firstIndex];
            for (int i = 0; i + 2 < d.indexCount; i += 3) {
                const ScreenVertex* t[3] = {&v[idx[i]], &v[idx[i + 1]], &v[idx[i + 2]]};
                if (std::ranges::any_of(t, [](const ScreenVertex* p) { return p->color.a < 254.5f / 255; }))
                    continue;
                const auto [left, right] =
                    std::minmax({t[0]->position.x, t[1]->position.x, t[2]->position.x});
                const auto [top, bottom] =
                    std::minmax({t[0]->position.y, t[1]->position.y, t[2]->position.y});
                if (bottom < 0 || top > screen.y) continue;
                for (size_t k = static_cast<size_t>(std::max(0.f, (left - 0.5f) / kColumnStep));
                     k < columns.size() && columnX(k) <= right; ++k)
                    if (Span s{0, 0, c}; Crossing(t, columnX(k), s)) columns[k].push_back(s);
            }
        }
        for (auto& column : columns)
            std::sort(column.begin(), column.end(),
                      [](const Span& a, const Span& b) { return a.low < b.low; });
        for (size_t c = 0; c < calls.size(); ++c) {
            if (!calls[c].clip) continue;
            const ScreenRect clip = *calls[c].clip;
            ASSERT_TRUE(calls[c].target == 0 && clip.x == 0 && clip.y == 0 && clip.w >= screen.x)
                << "a band across the top of the screen";
            if (c == 0) {  // the sky, drawn first
                ++skyClipped;
                skyRowsKept += clip.h;
            }
            for (size_t k = 0; k < columns.size(); ++k)
                ASSERT_TRUE(Covers(columns[k], c, static_cast<float>(clip.h) + 0.5f, screen.y - 0.5f))
                    << "frame " << f << ", call " << c << ", screen x " << columnX(k)
                    << ", clipped below row " << clip.h;
        }
    }
    EXPECT_GT(groundToTheBottom, checked / 10);
    EXPECT_GT(groundAboveTheBottom, checked / 10);
    EXPECT_GT(skyClipped, checked * 3 / 4);
    EXPECT_LT(skyRowsKept / std::max(skyClipped, 1), 0.75 * screen.y);
}

}  // namespace rt
