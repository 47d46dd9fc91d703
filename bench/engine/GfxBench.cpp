/*
 * Measures the cost of one drawn frame, once with a backend that shows nothing and once in a real
 * SDL window. Both benchmarks build the same scene of sprites and labels and step it through
 * RunFrames, so the difference between them is the backend's.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/gfx/Camera.h"
#include "engine/gfx/NullBackend.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rt {

namespace {

constexpr int kTrianglesPerSprite = 10;
constexpr int kSprites = 300;  // 3000 triangles
constexpr int kLabels = 30;

// A world of small untextured sprites spread over the view, lit and fogged like the game's.
void BuildScene(World& world, std::unique_ptr<RenderBackend> backend) {
    RenderSystem& rs = world.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    rs.lighting.ambient = {0.8f, 0.8f, 0.9f, 1};
    rs.lighting.fog = true;
    rs.lighting.fogDensity = 0.05f;
    // The sprites lie at depths 0 to 6, so they are 9 to 15 units in front of the camera along z.
    world.CreateObject("Main Camera").transform.localPosition = {0, 0, -9};
    world.Find("Main Camera")->AddComponent<Camera>();

    // One sprite shared by every renderer. Its triangles overlap, each 0.05 further right, making
    // a shape 0.65 wide and 0.3 high.
    auto sprite = std::make_shared<Sprite>();
    for (int i = 0; i < kTrianglesPerSprite; ++i) {
        float x = static_cast<float>(i) * 0.05f;
        sprite->AddTriangle({x, 0}, {x + 0.2f, 0}, {x + 0.1f, 0.3f}, {0.2f, 0.3f, 0.4f, 0.9f});
    }
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = world.CreateObject("sprite");
        // A grid of 20 columns and 15 rows over seven depths. Sprite 45 is in column 5, row 2,
        // depth 3: (-4, -2.9, 3).
        o.transform.localPosition = {-8 + static_cast<float>(i % 20) * 0.8f,
                                     -4 + static_cast<float>(i / 20) * 0.55f, static_cast<float>(i % 7)};
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        r.sortingOrder = i % 3;
    }

    // Thirty labels, Chinese and Latin, some with rich-text colour, over the world.
    world.AddSystem(std::make_unique<UiSystem>());
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < kLabels; ++i) {
        GameObject& o = world.CreateObject("label", &canvas.transform);
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.pivot = {0, 1};
        rect.sizeDelta = {600, 40};
        // Three columns and ten rows, measured from the top left corner. Label 7 is in column 1,
        // row 2, at (660, -220).
        rect.SetAnchoredPosition({20 + 640.f * static_cast<float>(i % 3), -20 - 100.f * static_cast<float>(i / 3)});
        auto& text = o.AddComponent<Text>();
        text.fontSize = 34;
        // The number makes every label's string different; the odd ones carry the colour tag.
        text.text = std::to_string(1200 + i) + (i % 2 ? " 得分 <color=#BCFF00>金币</color>" : " 段位考试 Railtop");
    }
}

void RunFrames(benchmark::State& state, World& world) {
    RenderSystem& rs = *world.System<RenderSystem>();
    // One frame before the timing takes the costs of first use.
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    // The counters hold the last frame's numbers, not a sum over the run.
    state.counters["draw_calls"] = rs.Backend().drawCallsThisFrame;
    state.counters["triangles"] = rs.Backend().trianglesThisFrame;
}

void BM_FrameNullBackend(benchmark::State& state) {
    World world;
    BuildScene(world, std::make_unique<NullBackend>());
    RunFrames(state, world);
}
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMillisecond);

void BM_FrameSdlBackend(benchmark::State& state) {
    SdlBackend::Options options;
    options.vsync = false;  // measure the drawing, not the display's refresh
    auto backend = SdlBackend::Create(options);
    if (!backend) {
        state.SkipWithError("no window (run under xvfb-run -a)");
        return;
    }
    // Read before the backend is moved into the scene.
    state.SetLabel(backend->RendererName());
    World world;
    BuildScene(world, std::move(backend));
    RunFrames(state, world);
}
BENCHMARK(BM_FrameSdlBackend)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace rt

BENCHMARK_MAIN();
