/*
 * Checks how labels are measured, fitted and drawn with a real font. Measurement uses a bare label
 * with no canvas or systems; drawing uses a label on a canvas whose null backend counts triangles
 * and draw calls. Stepping the world draws a frame, after which the backend's counters and the
 * atlas's glyph count show what was drawn and what had to be rendered for it. The tests are
 * skipped where no font is installed, and sizes are mostly compared with each other because they
 * depend on that font.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/gfx/NullBackend.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rt {

namespace {

// A label on a canvas in a world that draws through the null backend.
struct DrawnLabel {
    explicit DrawnLabel(Vec2 size) {
        // The render system comes first, and the label is created under the canvas's object, as it
        // is drawn only as part of that canvas.
        world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullBackend>(Vec2{1280, 720})));
        ui = &world.AddSystem(std::make_unique<UiSystem>());
        GameObject& root = world.CreateObject("canvas");
        root.AddComponent<Canvas>();
        GameObject& o = world.CreateObject("label", &root.transform);
        o.AddComponent<RectTransform>().sizeDelta = size;
        text = &o.AddComponent<Text>();
    }
    RenderBackend& Backend() { return world.System<RenderSystem>()->Backend(); }
    GlyphAtlas* Atlas() { return ui->Atlas(Backend()); }

    World world;
    UiSystem* ui = nullptr;
    Text* text = nullptr;
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests themselves need not ask
        // for the font.
        if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "no CJK font installed";
    }
    // Sets both text and size at each call, so no measurement inherits the size of the one before.
    // The label keeps these values afterwards.
    float Width(const std::string& s, float size = 32) {
        label.text = s;
        label.fontSize = size;
        return label.PreferredWidth();
    }
    float Height(const std::string& s, float size = 32) {
        label.text = s;
        label.fontSize = size;
        return label.PreferredHeight();
    }

    World world;
    GameObject& object = world.CreateObject("label");
    Text& label = object.AddComponent<Text>();
};

TEST_F(TextTest, MeasurementGrowsWithTextAndSize) {
    EXPECT_EQ(Width(""), 0);
    EXPECT_EQ(Height(""), 0);
    float one = Width("完");
    EXPECT_GT(one, 0);
    EXPECT_NEAR(Width("完成所有"), 4 * one, 1.f);
    // Twice the size should give about twice the width; 1.8 leaves room for rounding to whole
    // pixels. The same margin is used for the other doublings.
    EXPECT_GT(Width("完", 64), 1.8f * one);
    EXPECT_GT(Height("a\nb"), 1.8f * Height("a"));
    // The widest line decides the width, not the sum of the lines.
    EXPECT_NEAR(Width("ab\nabcd"), Width("abcd"), 1e-3f);
    // Tags take no room; a size tag changes the size of what it holds.
    EXPECT_NEAR(Width("<color=#BCFF00FF>心</color>"), Width("心"), 1e-3f);
    EXPECT_GT(Width("<size=64>心</size>"), 1.8f * Width("心"));
    // An unknown tag is measured as the three characters it shows.
    EXPECT_GT(Width("<b>"), Width("b"));
}

TEST_F(TextTest, FitToContentSizesTheRect) {
    auto& rt = object.AddComponent<RectTransform>();
    label.fitToContent = true;
    label.text = "心魔 心魔";
    // The fit happens during the step, so the rectangle is read only afterwards. It needs neither
    // a canvas nor a render system.
    world.Step(1.0 / 60);
    EXPECT_NEAR(rt.sizeDelta.x, label.PreferredWidth(), 1e-3f);
    EXPECT_NEAR(rt.sizeDelta.y, label.PreferredHeight(), 1e-3f);
}

TEST_F(TextTest, GlyphsRenderOnceAndSteadyFramesRenderNone) {
    DrawnLabel drawn({800, 200});
    drawn.text->text = "第一段位 <color=#BCFF00FF>考试</color>\nexam";
    drawn.world.Step(1.0 / 60);
    GlyphAtlas* atlas = drawn.Atlas();
    int first = atlas->RenderedGlyphCount();
    // Four characters ahead of the tag, two inside it and the four letters of "exam", none of them
    // repeated, make 10.
    EXPECT_EQ(first, 10);  // spaces and line breaks are not rendered
    for (int i = 0; i < 5; ++i) drawn.world.Step(1.0 / 60);
    EXPECT_EQ(atlas->RenderedGlyphCount(), first);
    EXPECT_GT(drawn.Backend().trianglesThisFrame, 0);
    EXPECT_LE(drawn.Backend().drawCallsThisFrame, 2);
}

TEST_F(TextTest, TextWhoseGlyphsSpanAtlasPagesDrawsEveryGlyph) {
    DrawnLabel drawn({1800, 1000});
    Text& t = *drawn.text;
    t.fontSize = 140;
    t.text = "一丁丂七丄丅丆万丈三上下丌不与丏丐丑丒专且丕世丗丘丙业丛东丝丞丟丠両丢丣两严並丧";  // 40 glyphs, about ten to a page
    drawn.world.Step(1.0 / 60);
    const RenderBackend& backend = drawn.Backend();
    GlyphAtlas* atlas = drawn.Atlas();
    ASSERT_GT(atlas->PageCount(), 2u);
    EXPECT_EQ(atlas->RenderedGlyphCount(), 40);
    // Two triangles for each glyph's quad. A glyph lost at the change from one page to the next
    // would lower the count.
    EXPECT_EQ(backend.trianglesThisFrame, 2 * 40);
    // A draw call uses one texture and each page is a texture of its own, so there is at least one
    // call per page.
    EXPECT_GE(backend.drawCallsThisFrame, static_cast<int>(atlas->PageCount()));
    // The second frame draws from what the label kept, which must still cover all the pages.
    drawn.world.Step(1.0 / 60);
    EXPECT_EQ(backend.trianglesThisFrame, 2 * 40);
}

// Drawn text keeps its measurement and glyphs between frames: a new text, size or spacing must
// still show on the next frame.
TEST_F(TextTest, KeptGlyphsFollowEveryChangeOfTheText) {
    DrawnLabel drawn({800, 400});
    Text& t = *drawn.text;
    // Steps one frame and returns that frame's count, so a change made just before the call has to
    // show in it.
    auto triangles = [&] {
        drawn.world.Step(1.0 / 60);
        return drawn.Backend().trianglesThisFrame;
    };
    t.text = "ab";
    const auto two = triangles();
    EXPECT_GT(two, 0);
    t.text = "abcd";
    EXPECT_EQ(triangles(), 2 * two);
    float tall = t.PreferredHeight();
    t.lineSpacing = 2;
    // The spacing scales the height of a single line too, and the new height is there at once,
    // with no step in between.
    EXPECT_NEAR(t.PreferredHeight(), 2 * tall, 1e-3f);
    float wide = t.PreferredWidth();
    t.fontSize *= 2;
    EXPECT_GT(t.PreferredWidth(), 1.8f * wide);
    // The larger glyphs replace the kept ones, and four characters still make the same number of
    // triangles.
    EXPECT_EQ(triangles(), 2 * two);
}

}  // namespace

}  // namespace rt
