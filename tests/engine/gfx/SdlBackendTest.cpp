/*
 * Draws through a real window and compares the pixels read back, or in the last test also writes
 * pictures to PNG files. A typical test opens the window, begins a frame or clears a target,
 * submits triangles with corners in pixels and y down, reads the picture with ReadPixels and looks
 * pixels up through At(). The current target and clip are state held by the backend, so tests put
 * both back before they destroy a target or present. Without a DISPLAY variable all tests here are
 * skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/gfx/Camera.h"
#include "engine/gfx/LightningBolt.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SdlBackend.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/WeaponTrail.h"
#include "engine/scene/World.h"

// The GL driver and D-Bus keep a few allocations until exit; our own code is leak-checked by
// the headless tests.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace rt {

namespace {

std::unique_ptr<SdlBackend> OpenWindow() {
    SdlBackend::Options o;
    o.vsync = false;
    return SdlBackend::Create(o);
}

struct Pixel {
    int r, g, b;
};
Pixel At(const Image& image, int x, int yFromTop) {
    // Rows run from the top with four bytes a pixel: for width 1280, the pixel (10, 2) starts at
    // byte (2 * 1280 + 10) * 4 = 10280. Nothing is range-checked, so x and y must lie inside the
    // image, and alpha is left out of the result.
    const uint8_t* p = &image.rgba[(static_cast<size_t>(yFromTop) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// GTEST_SKIP returns from the function it stands in, so this must be used in the test body itself,
// before the window is opened.
#define SKIP_WITHOUT_DISPLAY() \
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display"

TEST(SdlBackend, DrawsBatchedTrianglesAndReadsThemBack) {
    SKIP_WITHOUT_DISPLAY();
    auto backend = OpenWindow();
    ASSERT_TRUE(backend);
    Vec2 size = backend->ScreenSize();
    EXPECT_EQ(size.x, 1280);
    EXPECT_EQ(size.y, 720);
    backend->BeginFrame({0, 0, 1, 1});
    // Half the screen, cut from the top right to the bottom left corner. A point is inside when x
    // / 1280 + y / 720 is below 1: for (10, 10) that is about 0.02, for (1270, 710) about 1.98.
    ScreenVertex v[3] = {
        {{0, 0}, {1, 0, 0, 1}, {}}, {{1280, 0}, {1, 0, 0, 1}, {}}, {{0, 720}, {1, 0, 0, 1}, {}}};
    int idx[3] = {0, 1, 2};
    backend->DrawTriangles(v, 3, idx, 3, 0);
    EXPECT_EQ(backend->drawCallsThisFrame, 1);
    Image image;
    ASSERT_TRUE(backend->ReadPixels(image));
    EXPECT_EQ(At(image, 10, 10).r, 255);     // top-left: inside the triangle
    EXPECT_EQ(At(image, 1270, 710).b, 255);  // bottom-right: the clear colour

    // A render target drawn back onto the screen keeps its picture.
    TextureId target = backend->CreateRenderTarget(64, 64);
    ASSERT_NE(target, 0u);
    backend->SetRenderTarget(target);
    backend->Clear({0, 1, 0, 1});
    // The target has to stop being drawn into before it can serve as the texture of the quad
    // below.
    backend->SetRenderTarget(0);
    // The target's 64 by 64 pixels at their own size, with white corners that leave the texture's
    // colours unchanged. The red triangle already covers (130, 130), so full green there can only
    // come from the target.
    ScreenVertex q[4] = {{{100, 100}, {1, 1, 1, 1}, {0, 0}},
                         {{164, 100}, {1, 1, 1, 1}, {1, 0}},
                         {{164, 164}, {1, 1, 1, 1}, {1, 1}},
                         {{100, 164}, {1, 1, 1, 1}, {0, 1}}};
    int qi[6] = {0, 1, 2, 0, 2, 3};
    backend->DrawTriangles(q, 4, qi, 6, target);
    ASSERT_TRUE(backend->ReadPixels(image));
    EXPECT_EQ(At(image, 130, 130).g, 255);
    backend->DestroyTexture(target);
    backend->Present();
}

// Pixels are read back a band of rows at a time: every row must land in its own place, the
// short last band included.
TEST(SdlBackend, ReadsEveryRowBackInItsPlace) {
    SKIP_WITHOUT_DISPLAY();
    auto backend = OpenWindow();
    ASSERT_TRUE(backend);
    backend->BeginFrame({0, 0, 1, 1});
    // Fills the rows from top up to but not including bottom, since a pixel counts by its centre:
    // with bottom = 200, row 199 (centre 199.5) is in and row 200 (centre 200.5) is out.
    auto stripe = [&](float top, float bottom, Color c) {
        ScreenVertex q[4] = {
            {{0, top}, c, {}}, {{1280, top}, c, {}}, {{1280, bottom}, c, {}}, {{0, bottom}, c, {}}};
        int qi[6] = {0, 1, 2, 0, 2, 3};
        backend->DrawTriangles(q, 4, qi, 6, 0);
    };
    stripe(100, 200, {1, 0, 0, 1});
    stripe(710, 716, {0, 1, 0, 1});
    Image image;
    ASSERT_TRUE(backend->ReadPixels(image));
    ASSERT_EQ(image.height, 720);
    struct Row {
        int y, r, g, b;
    };
    for (const Row& row : {Row{99, 0, 0, 255}, Row{100, 255, 0, 0}, Row{127, 255, 0, 0}, Row{128, 255, 0, 0},
                           Row{199, 255, 0, 0}, Row{200, 0, 0, 255}, Row{709, 0, 0, 255}, Row{710, 0, 255, 0},
                           Row{715, 0, 255, 0}, Row{716, 0, 0, 255}, Row{719, 0, 0, 255}}) {
        const Pixel p = At(image, 640, row.y);
        EXPECT_EQ(p.r, row.r) << "row " << row.y;
        EXPECT_EQ(p.g, row.g) << "row " << row.y;
        EXPECT_EQ(p.b, row.b) << "row " << row.y;
    }
    backend->Present();
}

// A clip keeps every pixel inside it exactly as the whole drawing has it, and leaves the rest
// as it was: on the screen and in a render target, whose rows run the other way in GL.
TEST(SdlBackend, AClipKeepsThePixelsInsideItAsDrawnWhole) {
    SKIP_WITHOUT_DISPLAY();
    auto backend = OpenWindow();
    ASSERT_TRUE(backend);
    // Slanted triangles, each corner its own colour: every pixel is interpolated.
    const ScreenVertex v[5] = {{{-40, -30}, {0.9f, 0.1f, 0.3f, 1}, {}},
                               {{1330, 10}, {0.2f, 0.8f, 0.5f, 1}, {}},
                               {{1250, 760}, {0.1f, 0.3f, 0.9f, 1}, {}},
                               {{-20, 700}, {0.6f, 0.6f, 0.1f, 1}, {}},
                               {{700, 333.3f}, {0.35f, 0.45f, 0.55f, 1}, {}}};
    const int idx[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    const Color clear{0, 0, 0, 1};
    // Full width and the top 411 rows, so the part of the image inside the clip is its first 411 *
    // 1280 * 4 bytes and can be compared as one run.
    const ScreenRect clip{0, 0, 1280, 411};
    TextureId target = backend->CreateRenderTarget(1280, 720);
    ASSERT_NE(target, 0u);
    for (TextureId into : {TextureId{0}, target}) {
        // Clears before setting the clip, so both pictures start black all over, and removes the
        // clip again so that it cannot reach the next drawing.
        auto draw = [&](const ScreenRect* rect, Image& out) {
            backend->SetRenderTarget(into);
            backend->Clear(clear);
            backend->SetClip(rect);
            backend->DrawTriangles(v, 5, idx, 12, 0);
            backend->SetClip(nullptr);
            ASSERT_TRUE(backend->ReadPixels(out));
        };
        Image whole, clipped;
        draw(nullptr, whole);
        draw(&clip, clipped);
        ASSERT_EQ(whole.rgba.size(), clipped.rgba.size());
        const size_t row = static_cast<size_t>(whole.width) * 4;
        const size_t inside = row * static_cast<size_t>(clip.h);
        EXPECT_TRUE(std::equal(whole.rgba.begin(), whole.rgba.begin() + inside, clipped.rgba.begin()))
            << "target " << into;
        // The corner colours lie between 0.1 and 0.9, so a drawn pixel has red, green and blue of
        // about 25 to 230; bytes of 0 and 255 are what the opaque black of the clear leaves.
        EXPECT_TRUE(std::all_of(clipped.rgba.begin() + inside, clipped.rgba.end(),
                                [](uint8_t b) { return b == 0 || b == 255; }))
            << "target " << into << ": only the clear colour under the clip";
        // Row 600 lies under the clip, so the whole drawing does reach the part that the clipped
        // one must leave black.
        EXPECT_NE(At(whole, 640, 600).r, 0);
    }
    backend->SetRenderTarget(0);
    backend->DestroyTexture(target);
    backend->Present();
}

// Triangles that only just reach a pixel centre are drawn, though most of each lies beyond the
// target's edge or the clip's, or between the centres around it: on the screen and in a target.
TEST(SdlBackend, ATriangleThatJustReachesAPixelCentreFillsIt) {
    SKIP_WITHOUT_DISPLAY();
    auto backend = OpenWindow();
    ASSERT_TRUE(backend);
    struct Case {
        const char* what;
        // Except for the sliver, a and b are the far side and tip is the corner that passes the
        // pixel's centre by 0.05: at the left edge x = 0.55 passes 0.5, at the right 1279.45
        // passes 1279.5.
        Vec2 a, b, tip;
        int x, y;         // the pixel it reaches
        ScreenRect clip{};  // none when empty
    };
    // The sliver is 0.1 wide at y = 200.2 and narrows to nothing at 200.8, so level with the
    // centre (100.5, 200.5) it is 0.05 wide.
    const Case cases[] = {
        {"from beyond the left edge", {-50, 5}, {-50, 16}, {0.55f, 10.5f}, 0, 10},
        {"from beyond the right edge", {1330, 5}, {1330, 16}, {1279.45f, 10.5f}, 1279, 10},
        {"from above the top", {5, -50}, {16, -50}, {10.5f, 0.55f}, 10, 0},
        {"from below the bottom", {5, 770}, {16, 770}, {10.5f, 719.45f}, 10, 719},
        {"a sliver around one centre", {100.45f, 200.2f}, {100.55f, 200.2f}, {100.5f, 200.8f}, 100, 200},
        {"into a clip", {250, 310.5f}, {250, 320.5f}, {300.55f, 315.5f}, 300, 315, {300, 300, 50, 50}},
    };
    TextureId target = backend->CreateRenderTarget(1280, 720);
    ASSERT_NE(target, 0u);
    for (TextureId into : {TextureId{0}, target}) {
        backend->SetRenderTarget(into);
        backend->Clear({0, 0, 1, 1});
        for (const Case& c : cases) {
            const ScreenVertex v[3] = {
                {c.a, {1, 0, 0, 1}, {}}, {c.b, {1, 0, 0, 1}, {}}, {c.tip, {1, 0, 0, 1}, {}}};
            const int idx[3] = {0, 1, 2};
            backend->SetClip(c.clip.w > 0 ? &c.clip : nullptr);
            backend->DrawTriangles(v, 3, idx, 3, 0);
        }
        // The clip case comes last, so its clip is still set here; it must go before the read and
        // before the second pass clears the other target.
        backend->SetClip(nullptr);
        Image image;
        ASSERT_TRUE(backend->ReadPixels(image));
        for (const Case& c : cases) {
            EXPECT_EQ(At(image, c.x, c.y).r, 255) << c.what << ", target " << into;
            EXPECT_EQ(At(image, c.x, c.y).b, 0) << c.what << ", target " << into;
        }
    }
    backend->SetRenderTarget(0);
    backend->DestroyTexture(target);
    backend->Present();
}

// Builds one of each drawable and writes the frame to a PNG for a look.
TEST(SdlBackend, DrawsAFullSceneThroughTheRenderSystem) {
    SKIP_WITHOUT_DISPLAY();
    auto backend = OpenWindow();
    ASSERT_TRUE(backend);
    World world;
    RenderSystem& rs = world.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    rs.clearColor = Color::Hex(0x2B3A55);
    rs.lighting.ambient = {0.9f, 0.9f, 1, 1};
    rs.lighting.fog = true;
    rs.lighting.fogColor = Color::Hex(0x6C7A99);
    rs.lighting.fogDensity = 0.02f;
    GameObject& camObject = world.CreateObject("Main Camera");
    camObject.transform.localPosition = {0, 1.5f, -9};
    camObject.AddComponent<Camera>();

    auto hill = std::make_shared<Mesh>();
    for (int i = 0; i <= 40; ++i) {
        float x = -40 + i * 2.f;
        hill->vertices.push_back({x, 2 + 3 * std::sin(x * 0.3f), 0});
        hill->vertices.push_back({x, -5, 0});
    }
    // Column i has its top vertex at 2 * i and its bottom one at 2 * i + 1, and two triangles join
    // it to the next: for i = 0 they are 0, 1, 2 and 2, 1, 3. The last step, i = 39, ends at
    // vertex 81, the last of the 82.
    for (uint32_t i = 0; i < 40; ++i)
        hill->triangles.insert(hill->triangles.end(),
                               {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 2, 2 * i + 1, 2 * i + 3});
    hill->RecalculateBounds();
    GameObject& range = world.CreateObject("range");
    range.transform.localPosition = {0, 0, 40};
    auto& mr = range.AddComponent<MeshRenderer>();
    mr.mesh = hill;
    mr.material = std::make_shared<Material>();
    mr.material->SetColor("_Color", Color::Hex(0x1E2433));

    auto roof = std::make_shared<Sprite>();
    const Vec2 carriage[] = {{-1.6f, 0},    {1.6f, 0},      {1.6f, 1.1f},
                             {1.2f, 1.25f}, {-1.2f, 1.25f}, {-1.6f, 1.1f}};
    roof->AddPolygon(carriage, Color::Hex(0x10131A));
    for (int k = 0; k < 3; ++k) {
        GameObject& car = world.CreateObject("car");
        car.transform.localPosition = {-3.3f + 3.3f * k, 0, 0};
        car.AddComponent<SpriteRenderer>().sprite = roof;
    }
    auto star = std::make_shared<Sprite>();
    star->AddTriangle({0, 0.06f}, {-0.05f, -0.04f}, {0.05f, -0.04f}, {1, 1, 0.8f, 1});
    for (int k = 0; k < 30; ++k) {
        GameObject& s = world.CreateObject("star");
        s.transform.localPosition = {-12 + k * 0.83f, 5 + (k * 7 % 5) * 0.5f, 30};
        auto& r = s.AddComponent<SpriteRenderer>();
        r.sprite = star;
        r.lit = false;
        r.sortingOrder = -1;
    }

    GameObject& rain = world.CreateObject("rain");
    rain.transform.localPosition = {0, 7, 0};
    auto& ps = rain.AddComponent<ParticleSystem>();
    ps.emitBoxSize = {20, 0, 2};
    ps.emitDirection = {0, -1, 0};
    ps.startSpeed = {12, 15};
    ps.startSize = {0.03f, 0.04f};
    // Both ends are equal: 0.8 s is longer than the 40 steps of a sixtieth below (about 0.67 s),
    // so no drop runs out before the capture.
    ps.startLifetime = {0.8f, 0.8f};
    ps.startColor = {0.7f, 0.8f, 1, 0.7f};
    ps.emissionRate = 300;
    ps.velocityOverLifetimeX = -3;
    ps.shape = ParticleSystem::Shape::Streak;
    ps.simulationSpace = ParticleSystem::Space::World;
    GameObject& embers = world.CreateObject("embers");
    embers.transform.localPosition = {3, 1.5f, -1};
    auto& ember = embers.AddComponent<ParticleSystem>();
    ember.emitDirection = {0, 1, 0};
    ember.spreadDegrees = 90;
    ember.startSpeed = {0.5f, 1.5f};
    ember.startSize = {0.1f, 0.25f};
    ember.startColor = Color::Hex(0xFF9933);
    ember.colorOverLifetime = true;
    ember.emissionRate = 40;

    GameObject& blade = world.CreateObject("blade");
    blade.transform.localPosition = {0, 1.6f, -0.5f};
    auto& trail = blade.AddComponent<WeaponTrail>();
    trail.color = Color::Hex(0xBCFF00);
    trail.trailTime = 0.3f;
    trail.StartPoint().localPosition = {0, 0.3f, 0};
    trail.EndPoint().localPosition = {0, 1.4f, 0};
    trail.Init(true);

    GameObject& from = world.CreateObject("boltFrom");
    from.transform.localPosition = {-5, 9, 10};
    GameObject& to = world.CreateObject("boltTo");
    to.transform.localPosition = {-3, -1, 10};
    auto& bolt = world.CreateObject("bolt").AddComponent<LightningBolt>();
    bolt.source = from;
    bolt.destination = to;
    bolt.width = 0.15f;
    bolt.glowWidth = 1.2f;

    for (int f = 0; f < 40; ++f) {
        // The blade turns 8 degrees a frame, from 80 to -232. A trail time of 0.3 s is 18 frames,
        // or about 144 degrees of that swing.
        blade.transform.localEulerAngles.z = 80 - f * 8.f;
        // Fired with two steps left, so the bolt is fresh when the picture is captured.
        if (f == 38) bolt.Fire();
        world.Step(1.0 / 60);
    }
    EXPECT_LE(rs.Backend().drawCallsThisFrame, 2);
    Image image;
    ASSERT_TRUE(rs.CaptureWorld(*rs.mainCamera, image));
    EXPECT_EQ(image.width, 1280);
    // The clear colour has a blue byte of 0x55 and the carriage polygon one of 0x1A before
    // lighting, so blue tells sky from roof.
    Pixel sky = At(image, 5, 5), roofPixel = At(image, 400, 430);
    EXPECT_NE(sky.b, roofPixel.b);
    std::string path = ::testing::TempDir() + "railtop_gfx_scene.png";
    EXPECT_TRUE(WritePng(path, image));

    rs.blur.enabled = true;
    rs.blur.blurSize = 10;
    // The blur is applied while a frame is drawn, so another step is needed; the result is then
    // read from the screen, not through CaptureWorld.
    world.Step(1.0 / 60);
    Image blurred;
    ASSERT_TRUE(rs.Backend().ReadPixels(blurred));
    EXPECT_TRUE(WritePng(::testing::TempDir() + "railtop_gfx_blur.png", blurred));
}

}  // namespace

}  // namespace rt
